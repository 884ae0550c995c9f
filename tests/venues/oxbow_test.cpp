// The Oxbow Tavern: its hub, Pockley's pool table, the dancer, Warlock Tibbet
// and the bar.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "art/colours.h"
#include "core/menu.h"
#include "support/harness.h"
#include "support/texts.h"
#include "venues/venues.h"

using namespace kov;
using namespace kov::test;

namespace {

// The pool table prints this hint before its question at damage 6, and the wizard's menu prints
// the same text from damage 5, so both groups of tests search for this one string.
constexpr const char* kProtip =
    "PROTIP: You already have an equal weapon but you can waste your money if you want\n";
// Counting this heading tells how many times the hub has drawn its menu during a visit.
constexpr const char* kHubMenu = KOV_YELLOW "What do you want to check out?\n";

// The shared reply carries no newline of its own, so one is added here to match it as a whole
// printed line.
std::string wrongKeyLine() {
    return std::string(oxbWrongKey) + "\n";
}

// ---- The hub --------------------------------------------------------------

TEST(OxbowHub, FirstAndReturnVisitsDifferOnlyInTheWrongKeyLine) {
    // Two separate sessions, so neither visit starts from state the other has changed.
    Session first, again;
    // Enter alone is the wrong key and L leaves, so each hub draws its title and menu twice.
    auto a = first.play(oxbTavern, "\nL\n");
    auto b = again.play(oxbTavern2, "\nL\n");
    ASSERT_EQ(a.ending, Ending::Returned);
    ASSERT_EQ(b.ending, Ending::Returned);
    EXPECT_EQ(count(a.out, kHubMenu), 2u);
    EXPECT_EQ(count(b.out, kHubMenu), 2u);
    EXPECT_EQ(count(a.out, kTitle), 2u);
    EXPECT_EQ(count(a.out, kPressEnter), 0u);
    // The two scans below stop only at a difference. Equal outputs would carry them past the end,
    // so the test must end here in that case.
    ASSERT_NE(a.out, b.out);
    // Strip the common head and tail: what is left is one line in each.
    std::size_t head = 0;
    while (a.out[head] == b.out[head]) ++head;
    // Counted back from each string's own end, because the two replies may differ in length.
    std::size_t tail = 0;
    while (a.out[a.out.size() - 1 - tail] == b.out[b.out.size() - 1 - tail]) ++tail;
    // What remains runs from the first difference to the last. It may be less than the whole
    // reply, but a newline in it would mean that more than one line differs.
    std::string lineA = a.out.substr(head, a.out.size() - tail - head);
    std::string lineB = b.out.substr(head, b.out.size() - tail - head);
    EXPECT_EQ(lineA.find('\n'), std::string::npos) << lineA;
    EXPECT_EQ(lineB.find('\n'), std::string::npos) << lineB;
    // Neither hub uses the venues' reply.
    EXPECT_EQ(a.out.find(std::string(oxbWrongKey)), std::string::npos);
    EXPECT_EQ(b.out.find(std::string(oxbWrongKey)), std::string::npos);
}

TEST(OxbowHub, ShowsItselfAgainAfterEveryVenue) {
    Session s;
    // With no Likes, answering y at the pool takes the refusal path, which needs no Enter for a
    // pause. The dancer and the bar each use one Enter after their n.
    s.g.likes = 0;
    // Pool refused for lack of Likes, dancer declined, wizard left, bar
    // declined, then leave.
    auto r = s.play(oxbTavern, "p\ny\nd\nn\n\nw\nl\nb\nn\n\nl\n");
    ASSERT_EQ(r.ending, Ending::Returned) << r.out;
    // One menu on entry and one after each of the four venues. The final l leaves without drawing
    // another.
    EXPECT_EQ(count(r.out, kHubMenu), 5u);
    EXPECT_NE(r.out.find("Pockley sneers at you."), std::string::npos);
    EXPECT_NE(r.out.find("Warlock Tibbet"), std::string::npos);
    EXPECT_NE(r.out.find("Wanna buy one? Only 10 Likes each!"), std::string::npos);
}

TEST(OxbowHub, OneFlareChargePerBarVisit) {
    Session s;
    s.g.likes = 30;
    s.g.fTags = 0;
    // Lower and upper case keys both work. The first drink takes Likes from 30 to 20 and the
    // second to 10, with one charge added each time.
    auto r = s.play(oxbTavern2, "b\ny\n\nB\nY\n\nl\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.fTags, 2);
    EXPECT_EQ(s.g.likes, 10);
}

// ---- The pool table -------------------------------------------------------

struct PoolCase {
    int draw;  // what rand() returns; the roll is draw % 99 + 1
    // Expected result for the roll: 25 or less wins.
    bool won;
};

// GoogleTest finds this overload by the type of its argument and uses it to describe a failing
// case, instead of dumping the struct's raw bytes.
void PrintTo(const PoolCase& c, std::ostream* os) {
    *os << "draw " << c.draw;
}

class PoolGame : public testing::TestWithParam<PoolCase> {};

TEST_P(PoolGame, WinsOnRollsUpToTwentyFiveAndKeepsTheStake) {
    const PoolCase& c = GetParam();
    Session s;
    // Exactly the stake, so the game is allowed and the balance falls to 0 whether it is won or
    // lost.
    s.g.likes = 5;
    s.g.weapon = "Fork";
    s.g.wepDam = 2;
    // The first line answers the question and the empty one passes the closing pause.
    auto r = s.play(oxbPool, "y\n\n", {c.draw});
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 0);  // the stake is gone either way
    EXPECT_EQ(count(r.out, kPressEnter), 1u);
    EXPECT_NE(r.out.find("end the winner is...\n\n\n"), std::string::npos);
    if (c.won) {
        // The weapon is a C string, so its text is compared rather than its pointer.
        EXPECT_STREQ(s.g.weapon, "Pockstick(TM)");
        EXPECT_EQ(s.g.wepDam, 6);
        EXPECT_NE(r.out.find(KOV_MAGENTA "YOU! YOU WON THE GAME!\n" KOV_RESET "\n"),
                  std::string::npos);
    } else {
        EXPECT_STREQ(s.g.weapon, "Fork");
        EXPECT_EQ(s.g.wepDam, 2);
        EXPECT_NE(r.out.find(KOV_RED "POCKLEY! POCKLEY WON THE GAME!\n" KOV_RESET "\n"),
                  std::string::npos);
    }
}

// Draws 24 and 25 sit on either side of the winning limit. From 99 on the remainder starts over:
// 123 % 99 + 1 is 25 and wins, 124 % 99 + 1 is 26 and loses.
INSTANTIATE_TEST_SUITE_P(Pool, PoolGame,
                         testing::Values(PoolCase{0, true},     // roll 1
                                         PoolCase{24, true},    // roll 25
                                         PoolCase{25, false},   // roll 26
                                         PoolCase{98, false},   // roll 99
                                         PoolCase{99, true},    // roll 1 again
                                         PoolCase{123, true},   // roll 25
                                         PoolCase{124, false})  // roll 26
);

TEST(Pool, TooFewLikesIsRefusedAtOnceWithoutADraw) {
    Session s;
    // One Like short of the stake.
    s.g.likes = 4;
    auto r = s.play(oxbPool, "Y\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 4);
    EXPECT_NE(r.out.find("Pockley sneers at you. \"Come back when you've got some likes, kid.\"\n"),
              std::string::npos);
    EXPECT_EQ(count(r.out, kPressEnter), 0u);
}

TEST(Pool, NoEndsTheVisitWithoutAPause) {
    Session s;
    // Plenty of Likes, so the visit ends because of the answer and not for lack of money.
    s.g.likes = 50;
    auto r = s.play(oxbPool, "N\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 50);
    EXPECT_EQ(count(r.out, kPressEnter), 0u);
}

// Both visits share one session, so the weapon won in the first is still held in the second.
TEST(Pool, ProtipAfterWinningThePockstickBeforeEveryQuestion) {
    Session s;
    s.g.likes = 10;
    s.g.wepDam = 2;
    auto won = s.play(oxbPool, "y\n\n", {24});
    // The question comes before the win raises the damage from 2 to 6, so the first visit shows no
    // hint.
    EXPECT_EQ(count(won.out, kProtip), 0u);
    ASSERT_EQ(s.g.wepDam, 6);
    // Next visit: two wrong keys, so three questions, each with the hint.
    auto later = s.play(oxbPool, "\nx\nn\n");
    ASSERT_EQ(later.ending, Ending::Returned);
    // The hint and the question are matched as one string, which also proves that nothing is
    // printed between them.
    EXPECT_EQ(
        count(later.out, std::string(kProtip) + KOV_YELLOW "Play Pockley? (y/n)" KOV_RESET "\n\n"),
        3u);
    // Only the two repeated questions follow a reply; the first hint follows the scene instead.
    EXPECT_EQ(count(later.out, wrongKeyLine() + kProtip), 2u);
    EXPECT_EQ(count(later.out, wrongKeyLine() + "\n"), 0u);  // no empty line after the reply
}

// Damage 5 is one below the Pockstick's 6, so the pool table still has something better to offer.
// The wizard's own menu does show the hint at 5.
TEST(Pool, NoProtipWithTheWandAlone) {
    Session s;
    s.g.weapon = "Magick Wand";
    s.g.wepDam = 5;
    auto r = s.play(oxbPool, "n\n");
    EXPECT_EQ(count(r.out, kProtip), 0u);
}

// ---- The dancer -----------------------------------------------------------

TEST(Dancer, SellsADanceAtExactlyFiveLikes) {
    Session s;
    s.g.likes = 5;
    // Health starts well below the maximum to show that the dance adds 2 to both values and does
    // not heal to full: 10/20 becomes 12/22.
    s.g.health = 10;
    s.g.maxHealth = 20;
    auto r = s.play(oxbDance, "y\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 0);
    EXPECT_EQ(s.g.maxHealth, 22);
    EXPECT_EQ(s.g.health, 12);
    EXPECT_NE(r.out.find(KOV_MAGENTA "\nYOUR MAXIMUM HEALTH HAS INCREASED BY 2!" KOV_RESET "\n"),
              std::string::npos);
    EXPECT_EQ(count(r.out, kPressEnter), 1u);
}

TEST(Dancer, RefusalForLackOfLikesPausesTwice) {
    Session s;
    s.g.likes = 4;
    // Y answers the question, then each of the two pauses takes an Enter of its own.
    auto r = s.play(oxbDance, "Y\n\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 4);
    EXPECT_EQ(s.g.maxHealth, 20);
    EXPECT_EQ(count(r.out, kPressEnter), 2u);
    // The pause prompt begins with its colour code and two newlines, so the code sits between the
    // dancer's line and the empty lines.
    EXPECT_NE(r.out.find("She wanders away...\n" KOV_YELLOW "\n\nPress Enter"), std::string::npos);
}

// Guards the count of pauses from the other side: if a single Enter were enough, the visit would
// return instead of running out of input.
TEST(Dancer, RefusalNeedsBothPauses) {
    Session s;
    s.g.likes = 4;
    auto r = s.play(oxbDance, "y\n\n");  // one Enter short
    EXPECT_EQ(r.ending, Ending::EndOfInput);
}

TEST(Dancer, NoEndsAfterOnePause) {
    Session s;
    // Enough Likes for a dance, so the unchanged balance shows that declining costs nothing.
    s.g.likes = 5;
    auto r = s.play(oxbDance, "n\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 5);
    EXPECT_NE(r.out.find("She wanders away...\n\n"), std::string::npos);
    EXPECT_EQ(count(r.out, kPressEnter), 1u);
}

// ---- The wizard -----------------------------------------------------------

struct WizardProtip {
    int wepDam;
    bool shown;
};

void PrintTo(const WizardProtip& c, std::ostream* os) {
    *os << "damage " << c.wepDam;
}

class WizardMenu : public testing::TestWithParam<WizardProtip> {};

// The wand line, the optional hint and the soul line are matched as one string. Without the hint
// the two offers must therefore touch, which tests its absence as well as its place.
TEST_P(WizardMenu, ProtipSitsBetweenTheWandAndTheSoul) {
    Session s;
    s.g.wepDam = GetParam().wepDam;
    auto r = s.play(oxbWizard, "l\n");
    std::string between = "(B)uy Magick Wand for 30 Likes" KOV_RESET "\n" +
                          std::string(GetParam().shown ? kProtip : "") +
                          KOV_YELLOW "S(e)ll a piece of your soul\n";
    EXPECT_NE(r.out.find(between), std::string::npos) << r.out;
}

// The limit is the wand's own damage of 5: below it the wand is an improvement, and at 5 or more
// the hint appears.
INSTANTIATE_TEST_SUITE_P(Wizard, WizardMenu,
                         testing::Values(WizardProtip{4, false}, WizardProtip{5, true},
                                         WizardProtip{6, true}));

// The lowest maximum at which the sale goes through. It drops from 2 to 0 while health stays at 2,
// so health may end above the maximum, and Likes go from 1 to 5.
TEST(Wizard, SoulSaleAtMaxHealthTwoLeavesHealthAlone) {
    Session s;
    s.g.maxHealth = 2;
    s.g.health = 2;
    s.g.likes = 1;
    auto r = s.play(oxbWizard, "e\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.maxHealth, 0);
    EXPECT_EQ(s.g.health, 2);
    EXPECT_EQ(s.g.likes, 5);
    EXPECT_NE(r.out.find("You sell a piece of your soul to Warlock Tibbet!\n\n" KOV_MAGENTA
                         "MAX HEALTH DECREASED BY 2!\nLikes increased by 4!" KOV_RESET "\n"),
              std::string::npos);
    EXPECT_EQ(count(r.out, kPressEnter), 1u);
}

TEST(Wizard, SoulSaleRefusedBelowMaxHealthTwo) {
    for (int maxHealth : {1, 0}) {
        Session s;
        s.g.maxHealth = maxHealth;
        // Health is above the maximum here, which shows that the refusal depends on the maximum
        // alone.
        s.g.health = 5;
        s.g.likes = 1;
        auto r = s.play(oxbWizard, "E\nl\n");
        ASSERT_EQ(r.ending, Ending::Returned);
        EXPECT_EQ(s.g.maxHealth, maxHealth);
        EXPECT_EQ(s.g.likes, 1);
        EXPECT_NE(r.out.find("Doing so would result in your death.\n\n"), std::string::npos);
        // The refusal returns to the menu, so the offer is printed a second time and the visit
        // still needs l to end.
        EXPECT_EQ(count(r.out, "S(e)ll a piece of your soul"), 2u);
        EXPECT_EQ(count(r.out, kPressEnter), 0u);
    }
}

TEST(Wizard, FavourAndMonologueChangeNothingAndEndAfterOnePause) {
    for (const char* key : {"s\n\n", "S\n\n", "d\n\n", "D\n\n"}) {
        Session s;
        // More than the wand's price of 30, so a purchase made by mistake would show in the Likes
        // and the weapon.
        s.g.likes = 40;
        auto r = s.play(oxbWizard, key);
        ASSERT_EQ(r.ending, Ending::Returned) << key;
        EXPECT_EQ(s.g.likes, 40);
        EXPECT_EQ(s.g.health, 20);
        EXPECT_EQ(s.g.maxHealth, 20);
        EXPECT_STREQ(s.g.weapon, "Weak Little Fists");
        EXPECT_EQ(count(r.out, kPressEnter), 1u);
        // A single menu means the visit ended after the pause instead of asking again.
        EXPECT_EQ(count(r.out, "(L)eave"), 1u);
    }
}

TEST(Wizard, MonologueIsTenLines) {
    Session s;
    auto r = s.play(oxbWizard, "d\n\n");
    std::size_t menuEnd = r.out.find("(L)eave" KOV_RESET "\n\n");
    ASSERT_NE(menuEnd, std::string::npos);
    // Skips the marker itself, so the menu's newlines are not counted as part of the speech.
    std::size_t from = menuEnd + std::string("(L)eave" KOV_RESET "\n\n").size();
    // The cut falls before the prompt's colour code, which keeps the prompt's two leading newlines
    // out of the ten.
    std::string talk = r.out.substr(from, r.out.find(KOV_YELLOW "\n\nPress Enter") - from);
    EXPECT_EQ(count(talk, "\n"), 10u) << talk;
}

// ---- The bar --------------------------------------------------------------

struct BarCase {
    // Also used as the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* what;
    int likes;
    const char* answer;
    int charges;  // Flare charges bought
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.what;
}

class BarVisit : public testing::TestWithParam<BarCase> {};

TEST_P(BarVisit, OneAnswerOnePause) {
    const BarCase& c = GetParam();
    Session s;
    s.g.likes = c.likes;
    // Starting from one charge shows that a drink adds to the charges already held and does not
    // set them.
    s.g.fTags = 1;
    // The case supplies the answer's line, and the newline added here passes the closing pause.
    auto r = s.play(oxbBar, std::string(c.answer) + "\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.fTags, 1 + c.charges);
    EXPECT_EQ(s.g.likes, c.likes - 10 * c.charges);
    EXPECT_EQ(count(r.out, kPressEnter), 1u);
    // The question is asked once whatever the answer, so a wrong key is not asked again here as it
    // is at the pool table.
    EXPECT_EQ(count(r.out, "Wanna buy one?"), 1u);
}

// Ten and nine Likes test both sides of the price. Enter alone and an unknown key count as no,
// even with 45 Likes to spend.
INSTANTIATE_TEST_SUITE_P(Bar, BarVisit,
                         testing::Values(BarCase{"exactly10", 10, "y\n", 1},
                                         BarCase{"plenty", 45, "Y\n", 1},
                                         BarCase{"nine", 9, "y\n", 0}, BarCase{"no", 45, "n\n", 0},
                                         BarCase{"enterAlone", 45, "\n", 0},
                                         BarCase{"otherKey", 45, "x\n", 0}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
