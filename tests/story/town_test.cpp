// Pages 9 to 11: the town, the Mod Squad and the promotion to mod.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/colours.h"
#include "art/first_half.h"
#include "core/console.h"
#include "story/pages.h"
#include "support/harness.h"
#include "support/screen.h"
#include "support/texts.h"

using namespace kov;
using namespace kov::test;

namespace {

// --- Page 9: the town --------------------------------------------------------

constexpr const char* kTownMenu = KOV_YELLOW "(T)avern\n";
constexpr const char* kBrushOff = "Ur not dank enough.";
// A wrong key brings this reply and the town again with no pause, whereas the h answer waits for a
// key after its brush-off.
constexpr const char* kTryAgain = "That's not a store, genius.";

// The first letter decides in either case, so the whole phrase "Forget it" leaves just as "f"
// does. The extra line break appended to each answer is what the closing pause takes.
TEST(Page9, LeavingAtOnceTakesOnePause) {
    for (const char* leave : {"f\n", "F\n", "Forget it\n"}) {
        Session s;
        auto r = s.play(page9, std::string(leave) + "\n");
        ASSERT_EQ(r.ending, Ending::Returned) << leave;
        EXPECT_EQ(count(r.out, kTitle), 1u);
        EXPECT_EQ(count(r.out, kCaps), 0u);
        EXPECT_EQ(count(r.out, kHealOffer), 0u);
        EXPECT_EQ(count(r.out, KOV_RESET + joined(townArt) + "\n"), 1u);  // right after the banner
        // The closing pause ends in the kSpaced text, not kCaps, which is why the kCaps count
        // above is zero even though the page does wait once.
        EXPECT_TRUE(r.out.ends_with("leave\n" KOV_RESET "\n" + kSpaced));
    }
}

// Each h costs two lines of input, the answer and its pause. Two visits and the final f draw the
// town three times, but kCaps appears only twice because leaving uses the other pause text.
TEST(Page9, TheHouseOfMemesSendsThePlayerAwayAsOftenAsAsked) {
    Session s;
    s.g.health = 11;
    s.g.likes = 7;
    auto r = s.play(page9, "h\n\nH\n\nf\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, kBrushOff), 2u);
    EXPECT_EQ(count(r.out, kCaps), 2u);
    EXPECT_EQ(count(r.out, kTitle), 3u);
    EXPECT_EQ(count(r.out, "Health: 11/20  Likes: 7  Weapon: Weak Little Fists  Damage: 1"), 3u);
    EXPECT_EQ(s.g.health, 11);
    EXPECT_EQ(s.g.likes, 7);
}

TEST(Page9, ThePauseAfterAVisitTakesOneKeyAndTheRestIsTheNextAnswer) {
    Session s;
    // "xh": the pause takes x, h is the next answer. "x": the pause takes x,
    // the lone line break is a wrong key.
    auto r = s.play(page9, "h\nxh\nx\nf\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, kBrushOff), 2u);
    EXPECT_EQ(count(r.out, kTryAgain), 1u);
    EXPECT_EQ(count(r.out, kTitle), 4u);
    // Five lines are typed and each is read once: the h left over from "xh" and the line break
    // left over from "x" are answered from the line already held, without a new read.
    EXPECT_EQ(s.in.reads, 5);
}

TEST(Page9, EachVenueReturnsToTheTownAfterAPause) {
    Session s;
    // The whole word Tavern is t; each venue is left with l.
    auto r = s.play(page9, "Tavern\nl\n\nd\nL\n\nC\nl\n\nf\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, kTownMenu), 4u);
    EXPECT_EQ(count(r.out, kTitle), 7u);  // four towns, one banner per venue
    EXPECT_EQ(count(r.out, kCaps), 3u);
    EXPECT_EQ(count(r.out, kTryAgain), 0u);
    auto tavern = r.out.find("into the Sticky Tankard");
    auto curio = r.out.find("step into Ye Olde Curio Shoppe");
    auto alley = r.out.find("You duck into a grimy alley");
    EXPECT_LT(tavern, curio);
    EXPECT_LT(curio, alley);
    // A missing text gives npos, the largest position. The two comparisons above therefore prove
    // that the tavern and curio texts were found, but the alley, being last, needs a check of its
    // own.
    EXPECT_NE(alley, std::string::npos);
}

TEST(Page9, TheTownRedrawnAfterAVisitShowsWhatItCost) {
    Session s;
    s.g.likes = 3;
    // A beer, out of the tavern, and "xf" at the pause: x is the key, f leaves.
    auto r = s.play(page9, "t\nb\n\nl\nxf\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.maxHealth, 21);
    EXPECT_EQ(count(r.out, kTitle), 4u);  // town, tavern twice, town
    // The search starts at the last kCaps, the pause on leaving the tavern, so only the town drawn
    // after it can match. An earlier banner with the same numbers would not count.
    EXPECT_TRUE(r.out.find("Health: 21/21  Likes: 0", r.out.rfind(kCaps)) != std::string::npos);
}

// --- Page 10: the Mod Squad -----------------------------------------------------

constexpr const char* kGrovelHit =
    KOV_RED "YOU HAVE TAKEN 6 DAMAGE FROM THE MOD BEATING!" KOV_RESET "\n";
constexpr const char* kHalved =
    KOV_RED "HALF YOUR HEALTH AND HALF YOUR LIKES ARE GONE!" KOV_RESET "\n";

TEST(Page10, TheBannerIsRedAndResetOnALineOfItsOwn) {
    Session s;
    auto r = s.play(page10, "r\n\nn\n");
    const std::string banner = joined(modSquadBanner);
    EXPECT_TRUE(banner.starts_with(KOV_RED));
    // These two neighbouring rows hold the same text, so neither can be dropped from the art as a
    // duplicate.
    EXPECT_EQ(modSquadBanner[8], modSquadBanner[9]);
    EXPECT_EQ(
        count(r.out, "pose.\n\n" + banner +
                         KOV_RESET
                         "\n"
                         "They shout out in turn: \"PEPPER KNOTS!\" \"VERDICT!\" \"WOTNOT!\"\n\n"),
        1u);
}

// Health is not clamped at zero: 6 ends at 0, 1 ends at -5, and both are deaths. Starting from 7
// leaves 1, which survives.
TEST(Page10, GrovellingCostsSixAndKillsAtSixOrLess) {
    struct Case {
        int health;
        const char* input;
        Ending ending;
    } cases[] = {
        {6, "g\n\n", Ending::Death},
        {1, "G\n\n", Ending::Death},
        {7, "G\n\nn\n", Ending::Returned},  // the pause, then the closing offer
    };
    for (const auto& c : cases) {
        Session s;
        s.g.health = c.health;
        // With the maximum equal to the starting health, the first typed line reaches the menu.
        // The survivor is then at 1 of 7, so the closing offer appears and needs its own "n".
        s.g.maxHealth = c.health;  // no opening offer
        auto r = s.play(page10, c.input);
        ASSERT_EQ(r.ending, c.ending) << c.health;
        EXPECT_EQ(s.g.health, c.health - 6);
        // The killer's name is expected in the surviving case too, so it is set whether or not the
        // beating kills.
        EXPECT_EQ(r.killer, "The Mod Squad");
        // Without a tombstone the right-hand search gives npos, so for the survivor this only
        // checks that the damage line was printed.
        EXPECT_LT(r.out.find("\n" + std::string(kGrovelHit)), r.out.find(kKilledBy));
        EXPECT_EQ(count(r.out, kKilledBy), c.ending == Ending::Death ? 1u : 0u);
    }
}

// The first n declines the opening offer at 7 of 20, g takes six points, the empty line ends the
// pause, and the last n declines the closing offer at 1 of 20.
TEST(Page10, SurvivingTheGrovelEndsWithTheSecondOffer) {
    Session s;
    s.g.health = 7;
    auto r = s.play(page10, "n\ng\n\nn\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.health, 1);
    EXPECT_EQ(count(r.out, kHealOffer), 2u);
    EXPECT_EQ(count(r.out, KOV_CYAN "Health: 7/20 Likes: 0\n"), 1u);
    EXPECT_EQ(count(r.out, KOV_CYAN "Health: 1/20 Likes: 0\n"), 1u);
    // The first offer comes before the page's banner.
    EXPECT_LT(r.out.find(kHealOffer), r.out.find(kTitle));
}

// Halving is integer division, which drops the fraction toward zero: 9 gives 4, 15 gives 7 and -3
// gives -1. A right shift would typically turn -3 into -2 and fail the last case.
TEST(Page10, TheTripleFlareHalvesHealthThenLikesTowardZero) {
    struct Case {
        int health, likes;
        int healthAfter, likesAfter;
    } cases[] = {
        {9, 15, 4, 7},
        {1, 0, 0, 0},
        {20, 1, 10, 0},
        {-3, 7, -1, 3},
    };
    for (const auto& c : cases) {
        Session s;
        s.g.health = c.health;
        s.g.likes = c.likes;
        s.g.maxHealth = c.health;
        // The maximum equals the starting health, so the offer comes only if halving lowered it.
        // Going from 1 to 0 does, but -3 rises to -1, above its maximum, and the input must then
        // leave out the "n".
        bool offer = c.health / 2 < c.health;
        auto r = s.play(page10, offer ? "r\n\nn\n" : "r\n\n");
        ASSERT_EQ(r.ending, Ending::Returned) << c.health;
        EXPECT_EQ(s.g.health, c.healthAfter) << c.health;
        EXPECT_EQ(s.g.likes, c.likesAfter) << c.health;
        EXPECT_EQ(count(r.out, kKilledBy), 0u);
        EXPECT_EQ(count(r.out, kHealOffer), offer ? 1u : 0u);
        EXPECT_EQ(
            count(r.out, KOV_RED "                     \t FLARE!!!\n"
                                 "\n\n\n                         FLARE!!!\n"
                                 "\n\n\n                         FLARE!!!" KOV_RESET "\n\n\n\n"),
            1u);
        EXPECT_EQ(count(r.out, kHalved), 1u);
        // Unlike the grovel, the flare sets no killer, and health reaching 0 here still returns
        // normally instead of drawing a tombstone.
        EXPECT_EQ(r.killer, "");
    }
}

TEST(Page10, ALetterTypedAtTheLastPauseLeavesAYesForTheOffer) {
    Session s;
    s.g.health = 9;
    s.g.maxHealth = 9;
    // "x\n" at the pause: waitKey takes x, the line break opens the fairy.
    auto r = s.play(page10, "r\nx\nn\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, "\"Suit yourself\", she says"), 1u);
    // Declining the fairy heals nothing, so health stays at the halved value, 9 / 2 = 4.
    EXPECT_EQ(s.g.health, 4);
}

TEST(Page10, AcceptingRunsTheChallenge) {
    Session s;
    auto r = s.play(page10, "a\nmirrin\n\nstudent loans\n\nyes\n\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 20);
    // Health is still full, so no closing offer follows and the output ends at the pause.
    EXPECT_EQ(s.g.health, 20);
    EXPECT_TRUE(r.out.ends_with(kSpaced));
}

TEST(Page10, AttackingStartsTheBattle) {
    Session s;
    s.g.weapon = "Broken Bottle";
    s.g.wepDam = 3;
    // Each turn: the player's blow (5), then the two random mods' blows (1 each).
    std::vector<int> dice;
    // Six turns of three draws make 18 values, and the harness fails the test if the fight draws
    // more or leaves some over. Changing how many draws a turn makes means changing this list.
    for (int i = 0; i < 6; ++i) dice.insert(dice.end(), {2, 0, 0});
    auto r = s.play(page10, "b\nk\nk\nv\nv\nw\nw\n\nn\n", dice);
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 20);
    // The loss is nine points from 20, not twelve, so not all twelve of the mods' scripted draws
    // cost health.
    EXPECT_EQ(s.g.health, 11);
    EXPECT_EQ(count(r.out, kHealOffer), 1u);
}

// --- Page 11: the promotion -------------------------------------------------------

TEST(Page11, PromotionAddsTwentyTwentyAndTenWhateverTheHealth) {
    // The offer depends on the values after promotion: health + 20 against a maximum of 40, so it
    // appears for starting health below 20. Starting at 25 gives 45, which is kept above the
    // maximum, and -4 gives 16.
    struct Case {
        int health;
        bool offer;
    } cases[] = {{0, true}, {5, true}, {20, false}, {25, false}, {-4, true}};
    for (const auto& c : cases) {
        Session s;
        s.g.health = c.health;
        s.g.likes = 3;
        s.g.fTags = 2;
        auto r = s.play(page11, c.offer ? "\nn\n" : "\n");
        ASSERT_EQ(r.ending, Ending::Returned) << c.health;
        EXPECT_EQ(s.g.maxHealth, 40);
        EXPECT_EQ(s.g.health, c.health + 20);
        EXPECT_EQ(s.g.likes, 13);
        EXPECT_EQ(s.g.fTags, 2);
        EXPECT_EQ(count(r.out, kHealOffer), c.offer ? 1u : 0u) << c.health;
        // The page's banner still shows the old values.
        EXPECT_EQ(count(r.out, "Health: " + std::to_string(c.health) + "/20  Likes: 3"), 1u);
    }
}

TEST(Page11, MirrinGreetsThePlayerByNameAndTheBannerIsMagenta) {
    Session s;
    // The name holds printf conversions, so it must be printed as plain data. Used as a format
    // string, it would not come out unchanged in the greeting expected below.
    s.g.name = ShownText("%i%s");
    // Promotion takes 40 to 60, above the new maximum of 40, so no offer follows and one line
    // break is all the input needed.
    s.g.health = 40;
    auto r = s.play(page11, "\n");
    EXPECT_EQ(
        count(r.out, joined(kittenArt) +
                         "\n" KOV_BLUE "\nHello %i%s! Good to see you alive and well! I think "
                         "it's time I promoted you to mod!\"" KOV_RESET "\n"
                         "He waves his hand in a vaguely Jedi-ish motion and you feel a\n"
                         "surge of energy and privs course through your body!\n\n" KOV_MAGENTA
                         "CONGRATULATIONS YOU ARE NOW A MOD! YOUR MAXIMUM "
                         "HEALTH HAS INCREASED BY 20\n"
                         "AND YOU HAVE BEEN GIVEN THE ABILITY TO FLARE ONCE PER BATTLE! "
                         "YOU ALSO GAIN\n"
                         "10 LIKES JUST FOR BEING A MOD!" KOV_RESET "\n" +
                         kSpaced),
        1u);
}

TEST(Page11, ALetterTypedAtThePauseOpensTheFairy) {
    Session s;
    s.g.health = 10;
    auto r = s.play(page11, "k\nn\n\n");  // "k" at the pause leaves "\n": a yes
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, "\"Suit yourself\", she says"), 1u);
    // The 30 is the starting 10 plus the promotion's 20. It is below the maximum of 40, which is
    // why an offer was there to receive the leftover line break.
    EXPECT_EQ(s.g.health, 30);
}

}  // namespace
