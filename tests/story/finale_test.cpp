// Pages 16 to 21: the Oxbow Tavern's door, ZR, the promotion to admin,
// the last shop, the lion and the final score.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "art/colours.h"
#include "art/fighters.h"
#include "art/first_half.h"
#include "art/second_half.h"
#include "core/console.h"
#include "core/menu.h"
#include "core/status.h"
#include "story/pages.h"
#include "support/harness.h"
#include "support/screen.h"
#include "support/texts.h"

using namespace kov;
using namespace kov::test;

namespace {

constexpr const char* kDoor = "says OXBOW CHATS. " KOV_YELLOW "Do you enter? (y/n)" KOV_RESET "\n";

// --- Page 16: the tavern door -------------------------------------------

struct DoorCase {
    int likes;
    int refusals;
    int want;
};

void PrintTo(const DoorCase& c, std::ostream* os) {
    *os << c.likes << " likes, " << c.refusals << " refusals";
}

class TavernDoor : public ::testing::TestWithParam<DoorCase> {};

TEST_P(TavernDoor, EachRefusalCostsTwoLikesDownToZero) {
    const DoorCase& c = GetParam();
    Session s;
    s.g.likes = c.likes;
    // The pause after "Oh well.", each refusal with its pause, then in and out.
    std::string input = "\n";
    for (int i = 0; i < c.refusals; ++i) input += "n\n\n";
    input += "y\nl\n";
    auto r = s.play(page16, input);
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, c.want);
    auto asked = static_cast<std::size_t>(c.refusals + 1);
    EXPECT_EQ(count(r.out, kDoor), asked);
    EXPECT_EQ(count(r.out, tavernArt[17]), asked);
    EXPECT_EQ(count(r.out, "get your butt into OXC!\"\n" + kSpaced),
              static_cast<std::size_t>(c.refusals));
}

INSTANTIATE_TEST_SUITE_P(Page16, TavernDoor,
                         ::testing::Values(DoorCase{0, 1, 0}, DoorCase{1, 1, 0}, DoorCase{2, 1, 0},
                                           DoorCase{3, 1, 1}, DoorCase{7, 2, 3}, DoorCase{5, 3, 0},
                                           DoorCase{9, 0, 9}));

TEST(Page16, OpensWithTheJokeAndOneWellAndAPause) {
    Session s;
    auto r = s.play(page16, "\ny\nl\n");
    const std::string lead = "\nOh well.\n" + kSpaced + "\n" + std::string(tavernArt[0]);
    EXPECT_EQ(count(r.out, lead), 1u);
    const std::string door =
        std::string(tavernArt.back()) +
        "\n\nA few hours later you come to a roadside tavern. The sign over the door\n" + kDoor;
    EXPECT_EQ(count(r.out, door), 1u);
    // The page's banner and the hub's.
    EXPECT_EQ(count(r.out, kTitle), 2u);
}

TEST(Page16, HealingIsOfferedAfterTheTavern) {
    Session s;
    s.g.health = 12;
    auto r = s.play(page16, "\nY\nL\nn\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    const std::string offer =
        KOV_YELLOW "Do you wish to heal before continuing? (y/n)" KOV_RESET "\n";
    ASSERT_GE(r.out.size(), offer.size());
    EXPECT_EQ(r.out.substr(r.out.size() - offer.size()), offer);
    EXPECT_LT(r.out.find("(L)eave"), r.out.find(offer));
}

// --- Page 17: the administrator -----------------------------------------

TEST(Page17, ZRPicksAFightAndNoHealingFollows) {
    Session s;
    s.g.health = 10;
    s.g.wepDam = 70;  // one blow brings ZR to 50 and his rescue
    // The pause, attack, the rescue's pause: nothing more is read.
    auto r = s.play(page17, "\na\n\n", {0});
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 50);
    EXPECT_EQ(s.g.fTags, 1);
    EXPECT_EQ(count(r.out, kHealOffer), 0u);
    const std::string before = "he shrieks.\n\n" + kSpaced + "\n";
    EXPECT_EQ(count(r.out, before), 1u);
    EXPECT_LT(r.out.find(before), r.out.find("ZR's LIFE: 120"));
}

// --- Page 18: promotion to admin ----------------------------------------

TEST(Page18, PromotesThenReturnsToTheTavernAsOftenAsAsked) {
    Session s;
    s.g.name = ShownText("Bob");
    s.g.health = 10;
    s.g.likes = 5;
    // The pause; no healing; a wrong key; two visits; continue.
    auto r = s.play(page18, "\nn\nx\nr\nl\nR\nL\nc\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.maxHealth, 60);
    EXPECT_EQ(s.g.health, 50);
    EXPECT_EQ(s.g.likes, 55);
    const std::string greeting =
        KOV_BLUE
        "\nHello Bob! Good to see you alive and well! I think it's time I promoted you "
        "to Admin!\"\n" KOV_RESET
        "\n"
        "He waves his hand in a vaguely Jedi-ish motion and you feel a\n"
        "surge of energy and privs course through your body!\n\n" KOV_MAGENTA
        "CONGRATULATIONS YOU ARE NOW ADMIN! YOUR MAXIMUM HEALTH HAS INCREASED BY 40!\n"
        "YOU ALSO GAIN 50 LIKES JUST FOR BEING AN ADMIN!" KOV_RESET "\n" +
        kSpaced + KOV_CYAN "Health: 50/60 Likes: 55\n";
    EXPECT_EQ(count(r.out, greeting), 1u);
    EXPECT_EQ(count(r.out, std::string(kittenArt[0]) + "\n"), 1u);
    // Four times the question, each after a banner; a return visit's hub
    // shows its own banner and the return visit's jibe never appears.
    const std::string question = "-\n\n\n" KOV_RESET KOV_YELLOW
                                 "Would you like to return to the Oxbow Tavern real quick?\n"
                                 "(R)eturn to OXC\n(C)ontinue on\n";
    EXPECT_EQ(count(r.out, question), 4u);
    EXPECT_EQ(count(r.out, kTitle), 1u + 4u + 2u);
    EXPECT_EQ(count(r.out, "(P)ool table"), 2u);
}

TEST(Page18, RaisesWhateverTheHealthAndKeepsTheNameAsData) {
    Session s;
    s.g.name = ShownText("100%s%n");
    s.g.health = -4;
    s.g.maxHealth = 30;
    auto r = s.play(page18, "\nn\nc\n");
    EXPECT_EQ(s.g.health, 36);
    EXPECT_EQ(s.g.maxHealth, 70);
    EXPECT_EQ(count(r.out, "Hello 100%s%n! Good to see you"), 1u);
}

TEST(Page18, FullHealthSkipsTheOfferAndGoesStraightToTheQuestion) {
    Session s;
    auto r = s.play(page18, "xyz\nC\n");
    // The pause took "x"; "yz\n" is a wrong answer; then C.
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, "Would you like to return"), 2u);
    EXPECT_EQ(count(r.out, kHealOffer), 0u);
}

// --- Page 19: the last shop ---------------------------------------------

struct ShopCase {
    int likes;
    const char* answers;
    bool bought;
    int wantLikes;
};

void PrintTo(const ShopCase& c, std::ostream* os) {
    *os << c.likes << " likes, " << testing::PrintToString(std::string(c.answers));
}

class LastShop : public ::testing::TestWithParam<ShopCase> {};

TEST_P(LastShop, SellsTheCannonOnceForFiftyLikes) {
    const ShopCase& c = GetParam();
    Session s;
    s.g.likes = c.likes;
    s.g.weapon = "Pockstick(TM)";
    s.g.wepDam = 6;
    auto r = s.play(page19, c.answers);
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, c.wantLikes);
    EXPECT_EQ(std::string(s.g.weapon), c.bought ? "Low Orbit Tech Ion Cannon" : "Pockstick(TM)");
    EXPECT_EQ(s.g.wepDam, c.bought ? 8 : 6);
    EXPECT_EQ(count(r.out, "\nYou bought the L.O.T.I.C. for 50 Likes! \n"), c.bought ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Page19, LastShop,
    ::testing::Values(ShopCase{49, "y\n", false, 49}, ShopCase{50, "Y\n", true, 0},
                      ShopCase{123, "yes\n", true, 73}, ShopCase{80, "n\n", false, 80},
                      ShopCase{80, "x\n\nN\n", false, 80}, ShopCase{60, " y\ny\n", true, 10}));

TEST(Page19, TooFewLikesGetTheSharedRefusalAndNoSecondOffer) {
    Session s;
    s.g.likes = 49;
    auto r = s.play(page19, "y\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, "(y/n)" KOV_RESET + std::string(noLikesLine) + "\n"), 1u);
    EXPECT_EQ(count(r.out, "Buy the L.O.T.I.C."), 1u);
}

TEST(Page19, TheSummonerGreetsByNameAndOffersTheCannon) {
    Session s;
    s.g.name = ShownText("Zed");
    s.g.health = 5;
    auto r = s.play(page19, "n\nn\n");
    EXPECT_EQ(count(r.out, "\"Zed! "), 1u);
    EXPECT_EQ(count(r.out, "I happen to have for sale a " KOV_GREEN
                           "Low Orbit Technically Ion Cannon" KOV_RESET "! "
                           "Only 50 Likes!\n\n" KOV_YELLOW "Buy"),
              1u);
    // The rude farewell leaves two empty lines, then the healing offer.
    EXPECT_EQ(count(r.out, "rug.\"\n\n\n" KOV_CYAN "Health: 5/20 Likes: 0\n"), 1u);
}

// --- Page 20: the lion --------------------------------------------------

TEST(Page20, TheKittenGrowsIntoTheLionBeforeTheDuel) {
    Session s;
    s.g.health = 7;
    s.g.wepDam = 150;  // one blow fells the lion
    auto r = s.play(page20, "\n\na\n", {0});
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.fTags, 2);
    EXPECT_EQ(s.g.likes, 0);
    EXPECT_EQ(count(r.out, kTitle), 2u);
    const std::string lion = joined(lionArt);
    const std::string shown =
        KOV_RESET + lion + "\n" + std::string(lionCubCry) + "\n" + kCaps + lion;
    EXPECT_EQ(count(r.out, shown), 1u);
    EXPECT_EQ(count(r.out, kHealOffer), 0u);
}

// --- Flare charges from the bar to the duels ----------------------------

std::string flareEntry(const char* who, int charges) {
    return "(F)lare " + std::string(who) + "! (" + std::to_string(charges) + " remaining)\n";
}

// Charges bought at the bar on page 16 and again on a return visit from
// page 18 are the ones the administrator's and the lion's menus count, on
// top of each duel's own grant; ZR takes nothing back once a Flare is spent.
class BoughtFlares : public ::testing::TestWithParam<int> {};

TEST_P(BoughtFlares, ReachTheNextDuelsMenus) {
    const int bought = GetParam();
    Session s;
    s.g.likes = 10 * bought;
    std::string tavern = "\ny\n";  // the pause after "Oh well.", then in
    for (int i = 0; i < bought; ++i) tavern += "b\ny\n\n";
    auto r = s.play(page16, tavern + "l\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.fTags, bought);
    EXPECT_EQ(s.g.likes, 0);

    s.g.wepDam = 70;  // a Flare of 54 + 16 brings ZR to exactly 50
    r = s.play(page17, "\nf\n\n", {54});
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, flareEntry("ZR", bought + 2)), 1u);
    EXPECT_EQ(s.g.fTags, bought + 1);

    s.g.health = s.g.maxHealth;  // no healing offer after the promotion
    r = s.play(page18, "\nr\nb\ny\n\nl\nc\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.fTags, bought + 2);

    s.g.wepDam = 200;  // a Flare of 133 + 17 fells the lion
    r = s.play(page20, "\n\nf\n", {133});
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, flareEntry("Mirrin", bought + 4)), 1u);
    EXPECT_EQ(s.g.fTags, bought + 3);
}

INSTANTIATE_TEST_SUITE_P(Pages16To20, BoughtFlares, ::testing::Values(0, 1, 2));

// --- Page 21: the ending ------------------------------------------------

TEST(Page21, ShowsTheFinalScoreAndWaitsTwiceToQuit) {
    for (int likes : {0, 42, -3}) {
        Session s;
        s.g.likes = likes;
        auto r = s.play(page21, "\n\n");
        EXPECT_EQ(r.ending, Ending::Returned);
        const std::string box =
            std::string(fireworksArt.back()) + "\n" +
            KOV_GREEN
            "         *********************************\n"
            "        ******** FINAL SCORE: " +
            std::to_string(likes) +
            " *********\n"
            "         *********************************" KOV_RESET
            "\n\n"
            "Take a screenshot of your score and post it to KOV so we can laugh\n";
        EXPECT_EQ(count(r.out, box), 1u) << likes;
        const std::string quit = kQuit;
        const std::string end = "\n\n" + quit + quit;
        ASSERT_GE(r.out.size(), end.size());
        EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end);
    }
}

TEST(Page21, EachQuitPromptTakesOneKey) {
    Session s;
    auto r = s.play(page21, "\n");
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    Session t;
    auto q = t.play(page21, "ab\n");
    EXPECT_EQ(q.ending, Ending::Returned);
    EXPECT_EQ(unread(t.con, t.in), "\n");
}

TEST(Page21, FireworksAreRedAndResetAfterAnEmptyLine) {
    EXPECT_EQ(fireworksArt.front().substr(0, 5), KOV_RED);
    EXPECT_TRUE(fireworksArt.back().ends_with("\n" KOV_RESET));
}

// --- Line counts and screen width --------------------------------------

// A play and the shape of what its page prints before `until`.
struct Layout {
    ScreenCase play;
    const char* until;
    const char* shape;
};

void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.play.what;
}

class FinaleLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(FinaleLayout, KeepsItsLineCounts) {
    const Layout& c = GetParam();
    Session s;
    auto r = playCase(s, c.play);
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(shapeAfterBanner(r.out, c.until, {tavernArt, kittenArt, lionArt, fireworksArt}),
              c.shape);
}

const Layout kLayouts[] = {
    // The joke 3, empty, "Oh well.", then the pause.
    {{"tavern", page16, 0, 20, 1, "\ny\nl\n", {}}, KOV_YELLOW "\n\nPress Enter", "3-1"},
    // ZR: narration 3, his challenge 3, your answer 1, his rage 2, each
    // followed by an empty line, then the pause.
    {{"zr", page17, 0, 20, 70, "\na\n\n", {0}}, KOV_YELLOW "\n\nPress Enter", "3-3-1-2-"},
    // Narration 2, empty, the kitten, empty, then the blue greeting.
    {{"admin", page18, 0, 20, 1, "\nc\n", {}}, KOV_BLUE, "2-#-"},
    // The humming 2, empty; the summoner 1, his speech 3 and the offer 1,
    // empty; the question, the farewell 1 and its two empty lines.
    {{"lastShop", page19, 0, 20, 1, "n\n", {}}, "", "2-5-1--"},
    // Narration 5, the stranger 2, his coaxing 1, his order 2, each
    // followed by an empty line, then the kitten's growth 3.
    {{"lion", page20, 0, 20, 150, "\n\na\n", {0}}, KOV_YELLOW "Press Enter", "5-2-1-2-3"},
    // Congratulations 1, empty, the summoner 2, two empty lines, the
    // fireworks (their last line brings its own empty line), the box 3,
    // empty, the sentence and its jibe 2, empty, then the quit prompts.
    {{"ending", page21, 0, 20, 1, "\n\n", {}}, KOV_YELLOW "Press Enter", "1-2--#3-2-"},
};

INSTANTIATE_TEST_SUITE_P(Pages16To21, FinaleLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.play.what); });

const ScreenCase kWidths[] = {
    {"tavern_refused_then_entered", page16, 3, 20, 1, "\nn\n\nx\ny\nl\n", {}},
    {"zr", page17, 0, 20, 70, "\na\n\n", {0}},
    {"admin_and_a_return", page18, 0, 10, 1, "\nn\nx\nr\nl\nc\n", {}},
    {"cannon_bought", page19, 50, 20, 1, "q\ny\n", {}},
    {"cannon_unaffordable", page19, 49, 20, 1, "y\n", {}},
    {"cannon_refused", page19, 80, 20, 1, "n\n", {}},
    {"lion", page20, 0, 20, 150, "\n\na\n", {0}},
    {"ending", page21, -2147483647 - 1, 20, 1, "\n\n", {}},
};

class FinaleWidth : public ::testing::TestWithParam<ScreenCase> {};

// Every line, typed answers echoed where they were typed, fits 80 columns,
// apart from the promotion's greeting, which holds the name.
TEST_P(FinaleWidth, EveryLineFitsTheScreen) {
    EXPECT_TRUE(fitScreen(widestNameRows(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Pages16To21, FinaleWidth, ::testing::ValuesIn(kWidths), ByWhat());

}  // namespace
