// The fairy's healing: the offer, the prices and the order of the refusals.
#include "core/healing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "art/colours.h"
#include "support/cases.h"
#include "support/harness.h"

using namespace kov;
using namespace kov::test;

namespace {

// Plays healCheck against scripted typing and compares the printed screen, the way it ended and
// the Health and Likes left behind. Control passes from the yes/no offer to the menu of F, O and
// N, then to an amount or a closing pause; a wrong key or a refusal leads back to the whole menu
// screen. An input string therefore has to supply the keys and line breaks in exactly the order
// they are read, and counting kBanner tells how many times the menu screen was shown.
const std::string kBanner = "\t*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*" KOV_RESET;
const std::string kGesture = "\nThe fairy flips you off with both tiny hands.\n";
const std::string kTooDear = "You don't have enough likes to heal that much!\n";
const std::string kTooMuch = "You don't need to heal that much!\n";
// Holds the reply's opening words with no line end, so the tests match it as a beginning and leave
// open what follows.
const std::string kRealNumber = "Try typing a real number";

struct Healing : testing::Test {
    Session s;
    Result heal(int health, int maxHealth, int likes, std::string_view input) {
        s.g.health = health;
        s.g.maxHealth = maxHealth;
        s.g.likes = likes;
        return s.play(healCheck, input);
    }
};

TEST_F(Healing, NoOfferAtOrAboveTheMaximum) {
    // The limit itself and one point above it: both must return without printing, so the empty
    // input is enough.
    for (int health : {20, 21}) {
        auto r = heal(health, 20, 5, "");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.ending, Ending::Returned);
    }
}

TEST_F(Healing, OfferShowsStatusAndTakesYesOrEnter) {
    // Only the first character decides, so "yes please" counts as yes; a bare Enter does too.
    for (std::string yes : {"y\n", "Y\n", "\n", "yes please\n"}) {
        Session fresh;
        fresh.g.health = 19;
        // After the yes, n turns down the healing menu and the last line break answers the closing
        // pause.
        auto r = fresh.play(healCheck, yes + "n\n\n");
        EXPECT_EQ(r.ending, Ending::Returned);
        EXPECT_EQ(
            r.out.rfind(KOV_CYAN "Health: 19/20 Likes: 0\n" KOV_RESET KOV_YELLOW
                                 "Do you wish to heal before continuing? (y/n)" KOV_RESET "\n",
                        0),
            0u);
        // The frame's top row has the same pattern but no colour reset after it, so kBanner
        // matches only the bottom row, once per screen. A second match here would mean that the
        // rest of "yes please" had been read as menu keys.
        EXPECT_EQ(count(r.out, kBanner), 1u) << yes;
        EXPECT_TRUE(
            r.out.ends_with("\"Suit yourself\", she says, and spits on you before leaving.\n"
                            "\n\n" KOV_YELLOW "Press Enter to continue" KOV_RESET "\n"));
    }
}

TEST_F(Healing, AnyOtherAnswerDeclinesSilently) {
    // A leading space is not skipped: " y" is judged by the space and declines.
    for (std::string no : {"n\n", "x\n", " y\n"}) {
        Session fresh;
        fresh.g.health = 3;
        auto r = fresh.play(healCheck, no);
        EXPECT_EQ(count(r.out, kBanner), 0u) << no;
        EXPECT_EQ(fresh.g.health, 3);
        // The input is a single line with nothing for a pause, and declining must use up all of
        // it, line break included.
        EXPECT_EQ(unread(fresh.con, fresh.in), "");
    }
}

TEST_F(Healing, ScreenIsExact) {
    // The screen is matched in two pieces, up to where green starts and from the reset that ends
    // it; whatever is printed between them is not compared.
    auto r = heal(12, 20, 3, "y\nn\n\n");
    EXPECT_NE(r.out.find(KOV_BLUE "\t*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*\n"
                                  "\t*  A MAGICAL FAIRY APPEARS OUT OF NOWHERE!!!  *\n\n"
                                  "\t*        \"Does you require healing?\"          *\n" +
                         kBanner + "\n" KOV_GREEN),
              std::string::npos);
    EXPECT_NE(r.out.find(KOV_RESET "\n\n" KOV_YELLOW
                                   "\n\nHealing costs 1 Like per 2 Health. Your Health: "
                                   "12/20, Likes: 3\nWould you like to be healed?\n(F)ull Healing\n"
                                   "(O)ther Amount\n(N)o Healing" KOV_RESET "\n"),
              std::string::npos);
}

// A price is half the points, rounded down: 2 points cost 1 Like, 3 still cost 1, and a single
// point costs nothing.
struct Price {
    int points, likes;
};

void PrintTo(const Price& p, std::ostream* os) {
    *os << p.points << " points";
}

class Prices : public testing::TestWithParam<Price> {};

TEST_P(Prices, OneLikeBuysTwoPoints) {
    const Price& p = GetParam();
    // An amount of exactly the missing points, and full healing, cost the same.
    for (std::string how : {"o\n" + std::to_string(p.points) + "\n", std::string("f\n\n")}) {
        Session s;
        // A maximum of 40 keeps Health positive even with 25 points missing (40 - 25 = 15).
        s.g.maxHealth = 40;
        s.g.health = 40 - p.points;
        s.g.likes = 100;
        auto r = s.play(healCheck, "y\n" + how);
        EXPECT_EQ(r.ending, Ending::Returned) << how;
        EXPECT_EQ(s.g.health, 40);
        EXPECT_EQ(s.g.likes, 100 - p.likes) << p.points << " points by " << how;
        EXPECT_EQ(unread(s.con, s.in), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Healing, Prices,
                         testing::Values(Price{1, 0}, Price{2, 1}, Price{3, 1}, Price{4, 2},
                                         Price{7, 3}, Price{10, 5}, Price{25, 12}));

// One missing point costs 1 / 2 = 0 Likes, so full healing must not be refused to a player who has
// none. The script also covers Enter as yes and a capital F.
TEST_F(Healing, NearlyFullHealsFreeWithNoLikes) {
    auto r = heal(19, 20, 0, "\nF\n\n");
    EXPECT_EQ(s.g.health, 20);
    EXPECT_EQ(s.g.likes, 0);
    EXPECT_NE(r.out.find("begin feeling drowsy. You wake up several hours later and your\n"),
              std::string::npos);
}

TEST_F(Healing, FullRefusedThenAnAmountThatFits) {
    // Full healing needs 10 / 2 = 5 Likes and there are 4, so it is refused. Then 8 points cost
    // exactly 4, which leaves Health at 18 and no Likes.
    auto r = heal(10, 20, 4, "y\nf\no\n8\n");
    EXPECT_NE(r.out.find(kGesture + "\"You don't have enough Likes for a full healing!\"\n"),
              std::string::npos);
    EXPECT_NE(r.out.find(KOV_YELLOW
                         "How many points would you like to heal? (you're missing 10)\n" KOV_RESET),
              std::string::npos);
    EXPECT_TRUE(r.out.ends_with("\nYou have been healed for 8 points.\n\n" KOV_YELLOW
                                "Press Enter to continue" KOV_RESET "\n"));
    // One screen for the refused f and one for o: a refused full healing leaves no line break
    // behind to be taken as a wrong key.
    EXPECT_EQ(count(r.out, kBanner), 2u);
    EXPECT_EQ(s.g.health, 18);
    EXPECT_EQ(s.g.likes, 0);
    EXPECT_EQ(r.ending, Ending::Returned) << "the pause took the number's line break";
}

TEST_F(Healing, OddAmountGetsItsLastPointFree) {
    // 9 / 2 rounds down to 4, exactly the Likes at hand, so all 9 points are granted.
    heal(10, 20, 4, "y\no\n9\n");
    EXPECT_EQ(s.g.health, 19);
    EXPECT_EQ(s.g.likes, 0);
}

struct Refusal {
    const char* what;
    int health, likes;
    // Kept as text because it is typed into the prompt as it stands, minus sign included.
    std::string amount;
    std::string reply;  // what the pass prints after the question
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.what;
}

class Refusals : public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, FirstApplicableReplyAndTheScreenTwice) {
    const Refusal& c = GetParam();
    Session s;
    // The maximum is not set here: the session's default of 20 is what the expected "you're
    // missing" number below is worked out from.
    s.g.health = c.health;
    s.g.likes = c.likes;
    // The refused number leaves its line break, which the next pass takes as
    // a wrong key: the screen comes twice before N is read.
    auto r = s.play(healCheck, "y\no\n" + c.amount + "\nn\n\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_NE(
        r.out.find("(you're missing " + std::to_string(20 - c.health) + ")\n" KOV_RESET + c.reply),
        std::string::npos)
        << c.what;
    // One screen for o, one for the line break left over and one for n.
    EXPECT_EQ(count(r.out, kBanner), 3u) << c.what;
    EXPECT_EQ(s.g.health, c.health);
    EXPECT_EQ(s.g.likes, c.likes);
}

// With 12 of 20 Health, 8 points are missing. 50 points would cost 25 Likes and 150 would cost 75,
// so 100 Likes cover both and only the size is at fault; with no Likes, 50 breaks both rules and
// the price is reported first. Zero and negative amounts get their reply straight after the
// question, without the gesture. The table uses the strings above, so it has to stay below them.
const Refusal kRefusals[] = {
    {"too dear", 10, 4, "10", kGesture + kTooDear},
    {"too many points", 12, 100, "50", kGesture + kTooMuch},
    {"far too many points", 12, 100, "150", kGesture + kTooMuch},
    {"too many and too dear: Likes first", 12, 0, "50", kGesture + kTooDear},
    {"zero", 12, 100, "0", kRealNumber},
    {"negative", 12, 100, "-4", kRealNumber}};

INSTANTIATE_TEST_SUITE_P(Healing, Refusals, testing::ValuesIn(kRefusals), ByWhat());

TEST_F(Healing, LettersKeepTheLastAmount) {
    // First try: letters, amount still 0. Then 50, too dear. Then letters again:
    // the amount still holds 50, so the Likes refusal comes back.
    auto r = heal(12, 20, 0, "y\no\nabc\no\n50\no\nxyz\nn\n\n");
    EXPECT_EQ(count(r.out, kRealNumber), 1u);
    // 50 is also more than the 8 points missing, but the Likes are checked first, so both refusals
    // are about the price.
    EXPECT_EQ(count(r.out, kTooDear), 2u);
    EXPECT_EQ(s.g.health, 12);
}

TEST_F(Healing, CountsFromHealthBelowZero) {
    // The missing points are counted from the negative value: 20 - (-2) = 22, which costs all 11
    // Likes.
    auto r = heal(-2, 20, 11, "y\nf\n\n");
    EXPECT_NE(r.out.find("Your Health: -2/20, Likes: 11"), std::string::npos);
    EXPECT_EQ(s.g.health, 20);
    EXPECT_EQ(s.g.likes, 0);
}

TEST_F(Healing, WrongKeysShowTheWholeScreenAgain) {
    // Unlike at the offer, Enter alone is a wrong key at this menu. The first screen plus one more
    // after each of x, the empty line and q makes four; n then leaves.
    auto r = heal(15, 20, 0, "y\nx\n\nq\nn\n\n");
    EXPECT_EQ(count(r.out, kBanner), 4u);
}

}  // namespace
