// Pages 5 to 8: Grull, the drunk in the ditch, the weasel and the kitten.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/colours.h"
#include "art/fighters.h"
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

// --- Page 5: Grull ---------------------------------------------------------

constexpr const char* kSlap =
    "and slaps you away!" KOV_RED " YOU HAVE TAKEN 2 DAMAGE!" KOV_RESET "\n";

// Five likes is the exact price, so the balance ends at 0. The script answers the menu with "g"
// and spends one Enter on the closing pause; health is still 20/20, so no healing offer asks for
// another answer.
TEST(Page5, PayingFiveLikesSendsGrullHomeWithoutAFight) {
    Session s;
    s.g.likes = 5;
    auto r = s.play(page5, "g\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 0);
    EXPECT_EQ(s.g.health, 20);
    // Grull is already recorded as the killer although no blow is struck on this path.
    EXPECT_EQ(r.killer, "Grull");
    EXPECT_EQ(count(r.out, "This seems to pacify it."), 1u);
    EXPECT_EQ(count(r.out, "                               G R U L L\t\n\n"), 1u);
    EXPECT_EQ(count(r.out, kHealOffer), 0u);
    EXPECT_TRUE(r.out.ends_with("back into its cave.\n\n" + kSpaced));
}

// Paying takes 5 of the 7 likes and leaves 2. With health at 15/20 the healing offer follows the
// pause, which is why this script carries an extra "n" to decline it.
TEST(Page5, PayingWhenAlreadyHurtStillEndsWithTheHealingOffer) {
    Session s;
    s.g.likes = 7;
    s.g.health = 15;
    auto r = s.play(page5, "G\n\nn\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 2);
    EXPECT_EQ(count(r.out, kHealOffer), 1u);
}

// The values stay below the price of 5, with 4 as the nearest miss. Choosing "g" then prints the
// refusal and leads into the same fight that "k" starts.
TEST(Page5, TooPoorToPayMeansTheFight) {
    for (int likes : {0, 2, 4}) {
        Session s;
        s.g.likes = likes;
        // Five turns of 1 damage taken, 2 dealt: Grull's 10 life is gone.
        std::vector<int> dice;
        // Each turn uses two dice, Grull's blow first and the player's second. A 0 costs the
        // player 1 health, and a 1 deals 2 with the starting weapon damage of 1.
        for (int i = 0; i < 5; ++i) dice.insert(dice.end(), {0, 1});
        auto r = s.play(page5, "g\n\n\n\n\n\n\nn\n", dice);
        ASSERT_EQ(r.ending, Ending::Returned) << likes;
        EXPECT_EQ(count(r.out, "BROKE LURKER"), 1u);
        EXPECT_EQ(count(r.out, "This seems to pacify it."), 0u);
        EXPECT_LT(r.out.find("BROKE LURKER"), r.out.find("YOU ARE FIGHTING GRULL"));
        // The fight pays 10 and the short purse is left alone, so 2 likes become 12, for example.
        EXPECT_EQ(s.g.likes, likes + 10);
        // Five turns at 1 damage take 20 down to 15, so Grull's blow also lands in the turn that
        // fells him.
        EXPECT_EQ(s.g.health, 15);
        EXPECT_EQ(count(r.out, kHealOffer), 1u);
    }
}

TEST(Page5, KillGoesStraightToTheFight) {
    Session s;
    s.g.likes = 5;
    std::vector<int> dice;
    for (int i = 0; i < 5; ++i) dice.insert(dice.end(), {2, 1});  // 3 taken, 2 dealt
    auto r = s.play(page5, "k\n\n\n\n\n\n\nn\n", dice);
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, "Excellent choice!\n\n\n"), 1u);
    EXPECT_LT(r.out.find("Excellent choice!"), r.out.find("YOU ARE FIGHTING GRULL"));
    EXPECT_EQ(s.g.likes, 15);  // nothing paid: the fight's 10 on top of the 5
    // Five blows of 3 take 15 from 20. The player has to survive them all for the page to return
    // instead of ending in death.
    EXPECT_EQ(s.g.health, 5);
}

// Cutting the input off at the pause freezes the page between the message and its effect: the slap
// text and prompt are out, yet health is still 20. Subtracting before the pause would fail here.
TEST(Page5, TheSlapIsShownBeforeThePauseAndFeltOnlyAfterIt) {
    Session s;
    auto r = s.play(page5, "t\n");  // the input ends at the pause
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_TRUE(r.out.ends_with(std::string(kSlap) + kCaps));
    EXPECT_EQ(s.g.health, 20);
}

// Reaching exactly 0 counts as death: 2 becomes 0, 1 becomes -1 and -3 becomes -5. Starting below
// zero does not end the page early, since the check comes after the slap.
TEST(Page5, TheSlapKillsAtTwoHealthOrLess) {
    for (int health : {2, 1, -3}) {
        Session s;
        s.g.health = health;
        auto r = s.play(page5, "t\n\n\n");
        ASSERT_EQ(r.ending, Ending::Death) << health;
        EXPECT_EQ(r.killer, "Grull");
        EXPECT_EQ(s.g.health, health - 2);
        // The search for the prompt starts at the slap, so a prompt printed earlier could not
        // satisfy the order slap, pause, tombstone.
        EXPECT_LT(r.out.find(kCaps, r.out.find(kSlap)), r.out.find(kKilledBy));
    }
}

// The slap takes 5 health to 3 and the page starts over. The banner is drawn at 5/20, again after
// the slap, and a third time after the wrong key. Likes read 5 in all three because the payment
// comes after the last banner.
TEST(Page5, SurvivingTheSlapReplaysThePageWithTheLowerHealth) {
    Session s;
    s.g.health = 5;
    s.g.likes = 5;
    auto r = s.play(page5, "t\nxyz\ng\n\nn\n");  // "xyz": the pause takes only the x
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.health, 3);
    EXPECT_EQ(count(r.out, kTitle), 3u);  // "yz\n" was a wrong key: one more replay
    EXPECT_EQ(count(r.out, kScold), 1u);
    EXPECT_EQ(count(r.out, "Health: 5/20  Likes: 5"), 1u);
    EXPECT_EQ(count(r.out, "Health: 3/20  Likes: 5"), 2u);
    // The slap's pause is followed by one line break, then the banner.
    EXPECT_EQ(count(r.out, kCaps + "\n" KOV_CYAN), 1u);
}

// --- Page 6: the drunk ---------------------------------------------------------

constexpr const char* kDitchMenu = KOV_YELLOW "What do you want to do?\n";
constexpr const char* kReactMenu = KOV_YELLOW "How do you react?\n\n";
constexpr const char* kBottleHit = KOV_RED "YOU HAVE TAKEN 2 DAMAGE!\n" KOV_RESET "\n";
// Both menus share this farewell: "w" prints it from the first menu and also from the one that
// follows a spit.
constexpr const char* kWalkAway = "\nYou shake your head and walk away in disgust...\n";

// A bottle of damage 3 replaces the Fork of damage 2. The name "%s" must come out literally, which
// shows that it is printed as text and not used as a format.
TEST(Page6, FiveLikesBuyTheBrokenBottleWhateverIsInHand) {
    Session s;
    s.g.likes = 5;
    s.g.weapon = "Fork";
    s.g.wepDam = 2;
    s.g.name = ShownText("%s");
    auto r = s.play(page6, "g\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 0);
    EXPECT_EQ(std::string(s.g.weapon), "Broken Bottle");
    EXPECT_EQ(s.g.wepDam, 3);
    EXPECT_EQ(
        count(r.out, "\n\"Hey thanksh, %s, yur a pretty cool guy. You should take thish.\"\n"), 1u);
    EXPECT_EQ(count(r.out, "This might make for a decent weapon! " KOV_MAGENTA
                           "YOU EQUIP THE BROKEN BOTTLE." KOV_RESET "\n"),
              1u);
    EXPECT_EQ(count(r.out, std::string(ditchArt[0]) + "\n"), 1u);
    EXPECT_TRUE(r.out.ends_with(kSpaced));
}

// One like short, the purse and the weapon stay as they were and the first menu is asked again.
// The capital "W" is accepted like the small one.
TEST(Page6, FourLikesAreNotEnoughAndTheMenuComesBack) {
    Session s;
    s.g.likes = 4;
    auto r = s.play(page6, "g\nW\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 4);
    EXPECT_EQ(std::string(s.g.weapon), "Weak Little Fists");
    EXPECT_EQ(count(r.out, kNoLikes), 1u);
    EXPECT_EQ(count(r.out, kDitchMenu), 2u);
    EXPECT_EQ(count(r.out, kWalkAway), 1u);
}

// Spitting costs 2 health at once, before the second menu appears, so walking away afterwards does
// not avoid the loss. Being at 18/20 then brings the healing offer.
TEST(Page6, SpittingThenWalkingAwayCostsTwoHealth) {
    Session s;
    auto r = s.play(page6, "s\nw\n\nn\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.health, 18);
    EXPECT_EQ(s.g.likes, 0);
    EXPECT_EQ(count(r.out, kBottleHit), 1u);
    EXPECT_EQ(count(r.out, kReactMenu), 1u);
    EXPECT_EQ(count(r.out, kWalkAway), 1u);
    EXPECT_LT(r.out.find(kBottleHit), r.out.find(kReactMenu));
    EXPECT_EQ(count(r.out, kHealOffer), 1u);
}

TEST(Page6, EachProvocationHurtsWithoutADeathCheck) {
    Session s;
    s.g.health = 3;
    // Spit, fumble the second menu (back to the first), spit again, finish him.
    auto r = s.play(page6, "s\nx\nS\ns\n\nn\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    // Two spits take 3 to 1 and then to -1. The final "s" answers the second menu, finishes the
    // drunk and costs no health.
    EXPECT_EQ(s.g.health, -1);
    EXPECT_EQ(s.g.likes, 3);
    EXPECT_EQ(count(r.out, kKilledBy), 0u);
    EXPECT_EQ(count(r.out, kBottleHit), 2u);
    EXPECT_EQ(count(r.out, kDitchMenu), 2u);
    EXPECT_EQ(
        count(r.out, "Thread locked. " KOV_MAGENTA "YOU GAIN 3 LIKES FOR RIDDING KOV OF THIS\n"
                     "MENACE!" KOV_RESET "\n"),
        1u);
    // The fairy still comes, counting from below zero.
    EXPECT_EQ(count(r.out, KOV_CYAN "Health: -1/20 Likes: 3\n"), 1u);
    // Unlike Grull's page, this one leaves the killer's name empty.
    EXPECT_EQ(r.killer, "");
}

// --- Page 7: the weasel ------------------------------------------------------

constexpr const char* kLasting =
    KOV_RED "YOU HAVE SUFFERED A PERMANENT LOSS TO YOUR MAXIMUM HEALTH!\n\n" KOV_RESET "\n";
constexpr const char* kLost5 = KOV_RED "YOU HAVE LOST 5 HEALTH!" KOV_RESET "\n";

// The maximum drops by 5 and health is set equal to it, whatever it was before. That can heal as
// well as hurt: 4/20 becomes 15/15, while 30/20 falls to 15/15 and 12/40 rises to 35/35.
TEST(Page7, HumouringTheWeaselSetsHealthToTheNewMaximum) {
    struct Case {
        int health, maxHealth;
        int healthAfter, maxAfter;
    } cases[] = {
        {20, 20, 15, 15}, {4, 20, 15, 15}, {-2, 20, 15, 15}, {30, 20, 15, 15}, {12, 40, 35, 35},
    };
    for (const auto& c : cases) {
        Session s;
        s.g.health = c.health;
        s.g.maxHealth = c.maxHealth;
        auto r = s.play(page7, "y\n\n");
        ASSERT_EQ(r.ending, Ending::Returned) << c.health;
        EXPECT_EQ(s.g.health, c.healthAfter) << c.health;
        EXPECT_EQ(s.g.maxHealth, c.maxAfter) << c.health;
        EXPECT_EQ(count(r.out, kLasting), 1u);
        EXPECT_EQ(count(r.out, std::string(weaselArt[0]) + "\n"), 2u);
        EXPECT_EQ(count(r.out, kHealOffer), 0u);  // health is at its maximum
        EXPECT_TRUE(r.out.ends_with(kSpaced));
    }
}

// Health may reach or pass zero here without ending the game: 5 becomes 0 and 3 becomes -2. The
// maximum stays at 20, so the healing offer follows in each case.
TEST(Page7, RunningCostsFiveHealthWithoutADeathCheck) {
    for (int health : {20, 5, 3}) {
        Session s;
        s.g.health = health;
        auto r = s.play(page7, "R\n\nn\n");
        ASSERT_EQ(r.ending, Ending::Returned) << health;
        EXPECT_EQ(s.g.health, health - 5);
        EXPECT_EQ(s.g.maxHealth, 20);
        EXPECT_EQ(count(r.out, kKilledBy), 0u);
        EXPECT_EQ(count(r.out, kLost5), 1u);
        EXPECT_EQ(count(r.out, "patch you up...\n\n\n" + kSpaced), 1u);
        EXPECT_EQ(count(r.out, kHealOffer), 1u);
    }
}

// The second die adds to the weapon's damage, so a 3 with the bottle deals 6. Four turns cost 4
// health, and the script holds one Enter fewer than the five-turn fights with Grull.
TEST(Page7, KillStartsTheWeaselDuel) {
    Session s;
    s.g.weapon = "Broken Bottle";
    s.g.wepDam = 3;
    std::vector<int> dice;
    for (int i = 0; i < 4; ++i) dice.insert(dice.end(), {0, 3});  // 1 taken, 6 dealt
    auto r = s.play(page7, "k\n\n\n\n\n\nn\n", dice);
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.health, 16);
    EXPECT_EQ(s.g.likes, 15);
    EXPECT_EQ(s.g.maxHealth, 20);
    EXPECT_EQ(count(r.out, kHealOffer), 1u);
}

// --- Page 8: Mirrin -------------------------------------------------------------

TEST(Page8, TheKittenSpeaksInBlueAndThePageTakesOneKey) {
    Session s;
    auto r = s.play(page8, "abc\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, kTitle), 1u);
    EXPECT_EQ(count(r.out, "\n\n" + joined(kittenArt) + "\n" KOV_BLUE "\"Hi there! I'm Mirrin,"),
              1u);
    EXPECT_TRUE(r.out.ends_with("Mew!\"" KOV_RESET "\n" + kShort));
    EXPECT_EQ(unread(s.con, s.in), "bc\n");  // one key taken, the rest left for the next page
    EXPECT_EQ(s.g.health, 20);
    EXPECT_EQ(s.g.likes, 0);
}

}  // namespace
