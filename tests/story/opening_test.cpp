// Pages 1 to 4: the basement, the meadow, the newsletter and the Fork.
#include <gtest/gtest.h>

#include <string>

#include "art/colours.h"
#include "art/first_half.h"
#include "core/console.h"
#include "core/menu.h"
#include "story/pages.h"
#include "support/harness.h"
#include "support/screen.h"
#include "support/texts.h"

using namespace kov;
using namespace kov::test;

namespace {

// Holds no line break after the reset, so counting it in the output gives the number of times page
// 3 put the question.
const std::string kNewsletter =
    KOV_YELLOW "Do you subscribe to the stranger's newsletter? (y/n)" KOV_RESET;

// --- Page 1 ---------------------------------------------------------------

TEST(Page1, ShowsTheBasementThenTheFlashWithoutABanner) {
    Session s;
    // The percent sign shows whether the name is printed as plain data: the mother's line below
    // must hold "50%s off" unchanged.
    s.g.name = ShownText("50%s off");
    auto r = s.play(page1, "\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, kTitle), 0u);
    EXPECT_TRUE(r.out.starts_with("\nIt is a fine spring day"));
    // The monitor stands between two empty lines, then the first pause.
    auto at = r.out.find("\n\n" + joined(monitorArt) + "\n" + kCaps);
    // Both searches below start at this position, so the test stops here if the monitor block is
    // not found.
    ASSERT_NE(at, std::string::npos);
    auto retort = r.out.find("\n             You: Cool story", at);
    auto mother = r.out.find("\n\n\"50%s off! Are you STILL", at);
    EXPECT_LT(at, retort);
    EXPECT_LT(retort, mother);
    EXPECT_TRUE(r.out.ends_with("and your vision fades to black...\n" + kLead));
}

TEST(Page1, FirstPauseTakesOneKeyAndTheLastTakesTheRestOfThatLine) {
    Session s;
    // waitKey at "Continue" takes the x; drainLine at the end takes "yz\n".
    auto r = s.play(page1, "xyz\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    // One read delivers the whole line, and both pauses are served from it: the second uses what
    // the first left behind instead of asking for more input.
    EXPECT_EQ(s.in.reads, 1);
    EXPECT_EQ(unread(s.con, s.in), "");
}

TEST(Page1, FinalPauseDrainsAWholeTypedLine) {
    Session s;
    // The first line break answers the "Continue" pause, so the whole sentence is left for the
    // closing one.
    auto r = s.play(page1, "\nwhatever you say\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(unread(s.con, s.in), "");
}

// --- Page 2 ---------------------------------------------------------------

TEST(Page2, WelcomesThePlayerByNameOnALineOfItsOwn) {
    struct Case {
        const char* name;
        // The leading line break pins the name to the start of its line; with an empty name that
        // line begins with the comma.
        const char* welcome;
    } cases[] = {
        {"Bob", "\nBob, Welcome to the land of KOV!\"\n\n"},
        {"", "\n, Welcome to the land of KOV!\"\n\n"},
        {"%s%i", "\n%s%i, Welcome to the land of KOV!\"\n\n"},
    };
    for (const auto& c : cases) {
        Session s;
        s.g.name = ShownText(c.name);
        auto r = s.play(page2, "\n");
        EXPECT_EQ(r.ending, Ending::Returned);
        EXPECT_EQ(count(r.out, kTitle), 1u);
        EXPECT_EQ(count(r.out, c.welcome), 1u) << c.name;
        EXPECT_TRUE(r.out.ends_with("Tuesday afternoon.\"\n" + kLead));
    }
}

TEST(Page2, TypingYesAtTheLastPauseFeedsTheRestToPage3) {
    // Both pages must run in this one session, because the characters page 2 leaves unread are
    // carried over to page 3.
    Session s;
    auto r2 = s.play(page2, "yes\n");
    EXPECT_EQ(r2.ending, Ending::Returned);
    // "es\n" is page 3's first answer: a wrong key, then the question again.
    auto r3 = s.play(page3, "y\n\n");
    EXPECT_EQ(r3.ending, Ending::Returned);
    EXPECT_EQ(count(r3.out, kNewsletter), 2u);
    EXPECT_EQ(count(r3.out, kScold), 1u);
    EXPECT_LT(r3.out.find(kScold), r3.out.rfind(kNewsletter));
    EXPECT_EQ(s.g.likes, 5);
}

// --- Page 3 ---------------------------------------------------------------

TEST(Page3, AnswersByFirstCharacterInEitherCase) {
    // Likes start at 0, so 5 means yes and 0 means no. Each wrong answer adds one question: "
    // y\nn\n" starts with a space, which is refused, then n declines, giving 2 questions and 0
    // likes. An empty line is a wrong answer too.
    struct Case {
        const char* input;
        int likes;
        int questions;
    } cases[] = {
        {"y\n", 5, 1},     {"Y\n", 5, 1},   {"yes please\n", 5, 1},
        {"n\n", 0, 1},     {"N\n", 0, 1},   {"nah\n", 0, 1},
        {" y\nn\n", 0, 2}, {"\ny\n", 5, 2}, {"x\nq\nY\n", 5, 3},
    };
    for (const auto& c : cases) {
        Session s;
        // The added line break is for the closing pause; without it the input would end there and
        // the page would not return.
        auto r = s.play(page3, std::string(c.input) + "\n");
        ASSERT_EQ(r.ending, Ending::Returned) << c.input;
        EXPECT_EQ(s.g.likes, c.likes) << c.input;
        EXPECT_EQ(count(r.out, kNewsletter), static_cast<std::size_t>(c.questions)) << c.input;
        // Only wrong answers are scolded, so "x\nq\nY\n" gives 3 questions but 2 scolds.
        EXPECT_EQ(count(r.out, kScold), static_cast<std::size_t>(c.questions - 1)) << c.input;
        // The narration and the banner are never repeated.
        EXPECT_EQ(count(r.out, kTitle), 1u);
        EXPECT_EQ(count(r.out, "Subscribe to my newsletter"), 1u);
        bool yes = c.likes == 5;
        EXPECT_EQ(count(r.out, KOV_MAGENTA "CONGRATULATIONS YOU EARNED 5 LIKES!" KOV_RESET "\n"),
                  yes ? 1u : 0u);
        EXPECT_TRUE(r.out.ends_with(kSpaced));
    }
}

TEST(Page3, AnAnswerTheInputEndsWithoutALineBreakStillCounts) {
    Session s;
    auto r = s.play(page3, "y");
    // The y is accepted and rewarded first; only the pause after it finds no input left.
    EXPECT_EQ(r.ending, Ending::EndOfInput);  // at the closing pause
    EXPECT_EQ(s.g.likes, 5);
    EXPECT_TRUE(r.out.ends_with(kSpaced));
}

TEST(Page3, ClosingPauseDrainsTheWholeLine) {
    Session s;
    // The n line is used up by the question, so the pause must take all of "abc" and its line
    // break, not just the a.
    auto r = s.play(page3, "n\nabc\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(unread(s.con, s.in), "");
}

// --- Page 4 ---------------------------------------------------------------

TEST(Page4, TheForkGoesToWhoeverHoldsMoreThanTwoLikes) {
    // A sale takes 3 likes, so 5 leaves 2 and 3 leaves exactly 0. With 2 the sale is refused and
    // likes, weapon and damage stay as they were; declining also changes nothing, but without the
    // refusal text.
    struct Case {
        int likesBefore;
        const char* input;
        int likesAfter;
        const char* weapon;
        int wepDam;
        bool refused;
    } cases[] = {
        {5, "y\n", 2, "Fork", 2, false},
        {5, "Yes!\n", 2, "Fork", 2, false},
        {3, "y\n", 0, "Fork", 2, false},
        {2, "y\n", 2, "Weak Little Fists", 1, true},
        {0, "Y\n", 0, "Weak Little Fists", 1, true},
        {5, "n\n", 5, "Weak Little Fists", 1, false},
        {5, "\nx\nN\n", 5, "Weak Little Fists", 1, false},
    };
    for (const auto& c : cases) {
        Session s;
        s.g.likes = c.likesBefore;
        auto r = s.play(page4, std::string(c.input) + "\n");
        ASSERT_EQ(r.ending, Ending::Returned) << c.input;
        EXPECT_EQ(s.g.likes, c.likesAfter) << c.input;
        // Converting to std::string makes this compare characters; two plain C strings would be
        // compared by address.
        EXPECT_EQ(std::string(s.g.weapon), c.weapon) << c.input;
        EXPECT_EQ(s.g.wepDam, c.wepDam) << c.input;
        EXPECT_EQ(count(r.out, kNoLikes), c.refused ? 1u : 0u) << c.input;
        // The offer is expected once even for "\nx\nN\n", where two wrong answers come before the
        // N.
        EXPECT_EQ(count(r.out,
                        "Would ye like a look at my warez? I've a fine Fork (2 damage)\n"
                        "I could sell ye for the low price of 3 Likes!\n\n"),
                  1u);
        // Every road out of the loop ends with the razor and the drained pause.
        EXPECT_TRUE(r.out.ends_with("Possibly a lawnmower.\n" + kSpaced)) << c.input;
    }
}

TEST(Page4, DecliningLeavesTwoEmptyLinesBeforeTheParting) {
    Session s;
    auto r = s.play(page4, "n\n\n");
    auto at = r.out.find("sheds on his merchandise.\n\n\n\nAs you walk away");
    EXPECT_NE(at, std::string::npos);
}

}  // namespace
