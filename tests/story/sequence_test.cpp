// Start-up: the title, the name question and the first banner.
#include "story/sequence.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "art/colours.h"
#include "core/status.h"
#include "story/pages.h"
#include "support/cases.h"
#include "support/harness.h"
#include "support/screen.h"
#include "support/texts.h"

using namespace kov;
using namespace kov::test;

namespace {

TEST(StartUp, TitleNameAndBannerAreExact) {
    Session s;
    s.g.health = 3;  // playGame sets the starting state itself
    s.g.weapon = "Fork";
    auto r = s.play(playGame, "Bob\n\n");
    EXPECT_EQ(
        r.out.rfind("\n\n                   **************************\n"
                    "                   *  KOV: QUEST FOR LIKES  *\n"
                    "                   **************************\n\n\n" KOV_YELLOW
                    "\n\nWhat's your name? " KOV_RESET KOV_YELLOW
                    "Press Enter to Continue..." KOV_RESET "\n" KOV_CYAN
                    "                   **************************\n"
                    "                   *  KOV: QUEST FOR LIKES  *\n"
                    "                   **************************\n\n"
                    "Health: 20/20  Likes: 0  Weapon: Weak Little Fists  Damage: 1\n"
                    "--------------------------------------------------------------------------\n"
                    "\n\n" KOV_RESET,
                    0),
        0u);
    EXPECT_EQ(s.g.name.str(), "Bob");
    EXPECT_EQ(count(r.out, kTitle), 2u + count(r.out, KOV_CYAN "   ") - 1);
}

TEST(StartUp, ClosedInputEndsTheRun) {
    Session s;
    auto r = s.play(playGame, "");
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_TRUE(r.out.ends_with("What's your name? " KOV_RESET));
}

struct NameCase {
    const char* what;
    std::string line;
    std::string name;
    bool pauseWaits;    // did the pause need a new line?
    std::string after;  // left over once the pause has taken its key
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.what;
}

class Names : public testing::TestWithParam<NameCase> {};

TEST_P(Names, AreStoredAsTypedWithinNineteenBytes) {
    const NameCase& c = GetParam();
    Session s;
    s.in.feed(c.line);
    s.in.feed("\n");  // a spare Enter, should the pause wait for one
    auto r = s.play(getName, "");
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.name.str(), c.name);
    EXPECT_EQ(s.in.reads, c.pauseWaits ? 2 : 1) << c.what;
    // The spare Enter is still unread when the pause did not wait for it.
    EXPECT_EQ(unread(s.con, s.in), c.after + (c.pauseWaits ? "" : "\n")) << c.what;
}

const std::string k25 = "abcdefghijklmnopqrstuvwxy";

// n copies of a text.
std::string times(int n, const std::string& text) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

const NameCase kNames[] = {
    {"empty", "\n", "", true, ""},
    {"18 characters", std::string(18, 'n') + "\n", std::string(18, 'n'), true, ""},
    {"19 characters", std::string(19, 'n') + "\n", std::string(19, 'n'), false, ""},
    {"25 characters", k25 + "\n", k25.substr(0, 19), false, "uvwxy\n"},
    {"percent signs", "%s%n%%\n", "%s%n%%", true, ""},
    {"spaces kept", "  Bo b \n", "  Bo b ", true, ""},
    {"accent that fits", "Jos\xc3\xa9\n", "Jos\xc3\xa9", true, ""},
    // The cut at 19 bytes splits the last character: the stored name
    // drops it, while the bytes taken stay the same.
    {"accent cut in half", std::string(18, 'n') + "\xc3\xa9" + "z\n", std::string(18, 'n'), false,
     "z\n"},
    {"wide character cut", std::string(17, 'n') + "\xe5\xa4\xaa\n", std::string(17, 'n'), false,
     "\n"},
    // 19 bytes of 25 e-diaereses are nine and half a tenth: the half goes,
    // and its other byte is the key the pause takes.
    {"25 e-diaereses keep 9", times(25, "\xc3\xab") + "\n", times(9, "\xc3\xab"), false,
     times(15, "\xc3\xab") + "\n"}};

INSTANTIATE_TEST_SUITE_P(StartUp, Names, testing::ValuesIn(kNames), ByWhat());

// A name is printed as data: the controls typed into it are spelt out
// (core/shown.h) in the narration and on the tombstone, which centres and
// fits what is shown. The 19-byte cut is made on what was typed.
struct ShownName {
    const char* what;
    std::string line;   // as typed, with its line break if it was read
    std::string shown;  // the name as printed
    std::string stone;  // the tombstone's name row
};

void PrintTo(const ShownName& c, std::ostream* os) {
    *os << c.what;
}

class ShownNames : public testing::TestWithParam<ShownName> {};

TEST_P(ShownNames, ArePrintedWithTheirControlsSpeltOut) {
    const ShownName& c = GetParam();
    Session s;
    s.in.feed(c.line);
    s.in.feed("\n");  // a spare Enter, should the pause wait for one
    s.play(getName, "");
    EXPECT_EQ(s.g.name.str(), c.shown);

    const std::string page = s.play(page1, "\n\n").out;
    EXPECT_NE(page.find("\"" + c.shown + "! Are you STILL"), std::string::npos) << page;

    s.g.health = 0;
    s.g.monster = "Grull";
    const std::string stone = s.play(checkDead, "\n").out;
    const std::vector<std::string> rows = screenRows(stone);
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[11], c.stone);
    // Nothing of the name is left for a terminal to obey.
    for (const std::string& out : {page, stone})
        EXPECT_EQ(plain(out).find_first_of("\x1b\x07\x7f" + std::string(1, '\0')),
                  std::string::npos);
}

const std::string kStone = "          |";

const ShownName kShownNames[] = {
    {"plain", "Bob\n", "Bob", kStone + "            Bob            |"},
    {"accented", "Zo\xc3\xab\n", "Zo\xc3\xab", kStone + "            Zo\xc3\xab            |"},
    {"title set by OSC", "\x1b]0;PWNED\x07\n", "^[]0;PWNED^G",
     kStone + "        ^[]0;PWNED^G       |"},
    {"clipboard written by OSC 52", "\x1b]52;c;cHduZWQ=\x07\n", "^[]52;c;cHduZWQ=^G",
     kStone + "     ^[]52;c;cHduZWQ=^G    |"},
    {"screen cleared", "\x1b[2J\n", "^[[2J", kStone + "           ^[[2J           |"},
    {"cursor report asked", "\x1b[6n\n", "^[[6n", kStone + "           ^[[6n           |"},
    {"C1 CSI",
     "\xc2\x9b"
     "6n\n",
     "M-^[6n", kStone + "           M-^[6n          |"},
    {"raw CSI byte",
     "\x9b"
     "6n\n",
     "M-^[6n", kStone + "           M-^[6n          |"},
    {"DEL",
     "Bo\x7f"
     "b\n",
     "Bo^?b", kStone + "           Bo^?b           |"},
    {"NUL", std::string("Bo\0b\n", 5), "Bo^@b", kStone + "           Bo^@b           |"},
    {"carriage return", "Bob\r\n", "Bob^M", kStone + "           Bob^M           |"},
    // A TAB is kept in the narration; on the stone it is a space, so the
    // bar stays put.
    {"TAB", "Bo\tb\n", "Bo\tb", kStone + "            Bo b           |"},
    // The cut takes 19 typed bytes; what they show may be wider than the
    // stone, which keeps the whole shown characters that fit, never half of
    // a ^[ or an M-^[, and the bar stays in its column.
    {"19 ESCs", std::string(19, '\x1b') + "\n",
     [] {
         std::string all;
         for (int i = 0; i < 19; ++i) all += "^[";
         return all;
     }(),
     kStone + " ^[^[^[^[^[^[^[^[^[^[^[^[^[|"},
    {"ten C1 CSIs, the tenth cut in half",
     [] {
         std::string all;
         for (int i = 0; i < 10; ++i) all += "\xc2\x9b";
         return all + "\n";
     }(),
     "M-^[M-^[M-^[M-^[M-^[M-^[M-^[M-^[M-^[", kStone + "  M-^[M-^[M-^[M-^[M-^[M-^[ |"},
    {"19 raw CSI bytes", std::string(19, '\x9b') + "\n",
     [] {
         std::string all;
         for (int i = 0; i < 19; ++i) all += "M-^[";
         return all;
     }(),
     kStone + "  M-^[M-^[M-^[M-^[M-^[M-^[ |"},
};

INSTANTIATE_TEST_SUITE_P(StartUp, ShownNames, testing::ValuesIn(kShownNames), ByWhat());

}  // namespace
