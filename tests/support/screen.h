// The output as a player sees it on screen: rows without colour codes, tabs
// taken to the next stop of 8, the 80-column rule and the shape of a page's
// text; and the one case type of the tests that play a scene for its screen.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/cases.h"
#include "support/harness.h"

namespace kov::test {

// The terminal the game is written for.
inline constexpr int kScreenColumns = 80;

// The rows of `out` on screen: colour codes dropped, tabs expanded to the next
// stop of 8, split at the line breaks (which are dropped).
std::vector<std::string> screenRows(std::string_view out);

// The widest row of `out` in screen columns (UTF-8 decoded).
int screenWidth(std::string_view out);

// A row of one of the fixed sentences that run past the edge: those that hold
// the player's name, with a long one (the promotions' greeting with any
// name), and the shops' 81-column PROTIP. These are the only rows allowed to.
bool wideByDesign(std::string_view row);

// Passes when every row fits kScreenColumns, the fixed wide sentences apart;
// else fails with each row that does not.
testing::AssertionResult fitScreen(const std::vector<std::string>& rows);
testing::AssertionResult fitsScreen(std::string_view out);

// One play of a scene: the player's state before it, the typed input and the
// dice. `weapon` null keeps the starting weapon.
struct ScreenCase {
    const char* what;
    Scene scene;
    int likes, health, wepDam;
    const char* input;
    std::vector<int> dice;
    const char* weapon = nullptr;
};

void PrintTo(const ScreenCase& c, std::ostream* os);

// Plays `c` in `s`, from the state it gives.
Result playCase(Session& s, const ScreenCase& c);

// The screen rows of `c` played for the widest screen a player can make: a
// 19-character name, and every typed line echoed where it was typed.
std::vector<std::string> widestNameRows(const ScreenCase& c, Ending ending = Ending::Returned);

using Art = std::span<const std::string_view>;

// A picture as printed: each of its lines with a line break.
std::string joined(Art art);

// What a page prints after its opening banner and before `until`, as a shape:
// each run of text lines as its count, "-" for an empty line, "#" for one of
// `arts`. "5-#2-" reads: five lines, an empty line, a picture, two lines and
// an empty line. An empty `until` takes everything to the end.
std::string shapeAfterBanner(const std::string& out, std::string_view until,
                             std::initializer_list<Art> arts);

}  // namespace kov::test
