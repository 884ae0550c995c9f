// The output as a player sees it on screen: rows without colour codes, tabs
// taken to the next stop of 8, and the shape of a page's text.
#pragma once

#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"

namespace kov::test {

// The rows of `out` on screen: colour codes dropped, tabs expanded to the next
// stop of 8, split at the line breaks (which are dropped).
std::vector<std::string> screenRows(std::string_view out);

// The widest row of `out` in screen columns (UTF-8 decoded).
int screenWidth(std::string_view out);

// A scene played for the widest screen a player can make: a 19-character
// name, and every typed line echoed where it was typed.
struct WidthCase {
    const char* what;
    Scene scene;
    int likes, health, wepDam;
    const char* input;
    std::vector<int> dice;
};

void PrintTo(const WidthCase& c, std::ostream* os);

// The screen rows of that play; a run that does not return fails the test.
std::vector<std::string> widestNameRows(const WidthCase& c);

using Art = std::span<const std::string_view>;

// What a page prints after its opening banner and before `until`, as a shape:
// each run of text lines as its count, "-" for an empty line, "#" for one of
// `arts`. "5-#2-" reads: five lines, an empty line, a picture, two lines and
// an empty line. An empty `until` takes everything to the end.
std::string shapeAfterBanner(const std::string& out, std::string_view until,
                             std::initializer_list<Art> arts);

}  // namespace kov::test
