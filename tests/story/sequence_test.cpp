// Start-up: the title, the name question and the first banner.
#include "story/sequence.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "art/colours.h"
#include "support/cases.h"
#include "support/harness.h"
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
    EXPECT_EQ(s.g.name, "Bob");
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
    EXPECT_EQ(s.g.name, c.name);
    EXPECT_EQ(s.in.reads, c.pauseWaits ? 2 : 1) << c.what;
    // The spare Enter is still unread when the pause did not wait for it.
    EXPECT_EQ(unread(s.con, s.in), c.after + (c.pauseWaits ? "" : "\n")) << c.what;
}

const std::string k25 = "abcdefghijklmnopqrstuvwxy";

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
     "\n"}};

INSTANTIATE_TEST_SUITE_P(StartUp, Names, testing::ValuesIn(kNames), ByWhat());

}  // namespace
