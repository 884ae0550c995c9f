// The duels with the Flare: the robot Vorn, the administrator ZR and the lion
// Mirrin; the Flare charges they grant and take back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "art/colours.h"
#include "art/fighters.h"
#include "combat/fights.h"
#include "support/harness.h"
#include "support/screen.h"
#include "support/texts.h"

using namespace kov;
using namespace kov::test;

namespace {

// A fighter that ends every duel quickly: damage 20, 100 health.
Session& strongPlayer(Session& s, int fTags) {
    // Enough health for several turns of the opponents' blows. Tests that need a death or a player
    // at zero lower it again after this call.
    s.g.health = 100;
    s.g.weapon = "Pockstick(TM)";
    // Damage 20 lets an attack draw of 0 to 20 count in full, for 20 to 40 damage, so a case can
    // bring the opponent's life to an exact number.
    s.g.wepDam = 20;
    // The charges held before the fight, to which each duel adds its own at the start.
    s.g.fTags = fTags;
    return s;
}

// One whole duel: the keys and draws that finish it, and the charges on either side of it. The
// rolls stand in order of use, the player's blow first and then the opponent's answer; the blow
// that ends the duel has no answer after it.
struct FlareCase {
    const char* label;
    Scene fight;
    int fTagsBefore;
    const char* input;
    std::vector<int> rolls;
    int flaresSpent;
    int fTagsAfter;
    // The menu entry of the first turn, with the grant already added: 3 charges brought to ZR show
    // as 5 remaining.
    const char* firstFlareEntry;
};

// GoogleTest finds this overload by its argument's type and prints the label for a failed case,
// not the raw contents of the struct.
void PrintTo(const FlareCase& c, std::ostream* os) {
    *os << c.label;
}

class FlareCharges : public testing::TestWithParam<FlareCase> {};

// Robot: attack 20 + roll, Flare 11 + roll; its answer is a row and a damage.
// ZR: attack 20 + roll, Flare 16 + roll; ends at 50 life or less.
// Lion: attack 20 + roll, Flare 17 + roll; its answer is a ban roll (50: no
// ban) and a damage.
const FlareCase kFlareCases[] = {
    {"Vorn_NoFlare", fightVorn, 0, "a\n\n", {10}, 0, 0, "(F)lare Vorn! (1 remaining)\n" KOV_RESET},
    {"Vorn_OneFlare", fightVorn, 0, "f\n\n", {19}, 1, 0, "(F)lare Vorn! (1 remaining)\n" KOV_RESET},
    {"Vorn_TwoFlares",
     fightVorn,
     1,
     "f\n\nf\n\n",
     {0, 0, 0, 19},
     2,
     0,
     "(F)lare Vorn! (2 remaining)\n" KOV_RESET},
    {"ZR_NoFlare",
     fightZR,
     0,
     "a\n\na\n\n",
     {20, 0, 0, 10},
     0,
     1,
     "(F)lare ZR! (2 remaining)\n" KOV_RESET},
    {"ZR_OneFlare",
     fightZR,
     0,
     "f\n\na\n\n",
     {19, 0, 0, 15},
     1,
     1,
     "(F)lare ZR! (2 remaining)\n" KOV_RESET},
    {"ZR_TwoFlares",
     fightZR,
     3,
     "f\n\nf\n\n",
     {19, 0, 0, 19},
     2,
     3,
     "(F)lare ZR! (5 remaining)\n" KOV_RESET},
    {"Mirrin_NoFlare",
     fightMirrin,
     0,
     "a\n\na\n\na\n\na\n",
     {20, 50, 0, 20, 50, 0, 20, 50, 0, 10},
     0,
     2,
     "(F)lare Mirrin! (2 remaining)\n" KOV_RESET},
    {"Mirrin_OneFlare",
     fightMirrin,
     0,
     "f\n\na\n\na\n\na\n",
     {19, 50, 0, 20, 50, 0, 20, 50, 0, 14},
     1,
     1,
     "(F)lare Mirrin! (2 remaining)\n" KOV_RESET},
    {"Mirrin_TwoFlares",
     fightMirrin,
     0,
     "f\n\nf\n\na\n\na\n",
     {19, 50, 0, 19, 50, 0, 20, 50, 0, 18},
     2,
     0,
     "(F)lare Mirrin! (2 remaining)\n" KOV_RESET},
};

// Vorn grants 1 charge, ZR and Mirrin 2. Starting from 0, a ZR duel without a Flare goes 0 + 2 and
// ends at 1, so one is taken back; with one Flare it also ends at 1, the unspent charge being
// kept. Starting from 3 with two Flares, 5 - 2 leaves 3. Mirrin takes none back: unused, both
// charges stay.
TEST_P(FlareCharges, GrantAtTheStartAndTakeBackAtTheEnd) {
    const FlareCase& c = GetParam();
    Session s;
    strongPlayer(s, c.fTagsBefore);
    auto r = s.play(c.fight, c.input, c.rolls);
    // The charges are settled when the duel is over, so the checks below mean nothing if the input
    // ran out first; hence an assertion that stops the test.
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.fTags, c.fTagsAfter);
    // Both searches must hit the same place: the first Flare entry printed at all has to be the
    // expected one, not merely some later turn's.
    EXPECT_EQ(r.out.find("(F)lare "), r.out.find(c.firstFlareEntry));
    EXPECT_EQ(count(r.out, "You Flare "), static_cast<std::size_t>(c.flaresSpent));
}

// The label becomes part of the test's name, so it must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(Combat, FlareCharges, testing::ValuesIn(kFlareCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A first key that the turn refuses. The Enter after it, or the second Enter where the key is
// Enter itself, answers the pause; the input then runs out at the menu shown again.
struct RejectCase {
    const char* label;
    Scene fight;
    const char* input;
    const char* menu;  // the Flare entry of the menu shown again
};

void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.label;
}

class RejectedKeys : public testing::TestWithParam<RejectCase> {};

TEST_P(RejectedKeys, WithChargesSayBadInputPauseAndShowTheTurnAgain) {
    const RejectCase& c = GetParam();
    Session s;
    // No rolls are given, because a refused key brings no blow from either side; the unchanged
    // health below confirms it for the opponent.
    auto r = s.play(c.fight, c.input);
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_EQ(count(r.out, KOV_RESET "Bad input!\n" + kSpaced), 1u);
    // Once for the turn that refused the key and once for the turn shown after the pause.
    EXPECT_EQ(count(r.out, c.menu), 2u);
    EXPECT_EQ(count(r.out, KOV_CYAN "\n\nHealth: 20  Likes: 0"), 2u);
    EXPECT_EQ(s.g.health, 20);
}

// The bare Enter is itself a bad key here, not an empty line to be skipped. In the last case the
// blank in front is the key that counts, so the a behind it does not attack.
INSTANTIATE_TEST_SUITE_P(
    Combat, RejectedKeys,
    testing::Values(RejectCase{"Vorn_Letter", fightVorn, "x\n\n", "(F)lare Vorn! (1 remaining)"},
                    RejectCase{"ZR_EnterAlone", fightZR, "\n\n", "(F)lare ZR! (2 remaining)"},
                    RejectCase{"Mirrin_Space", fightMirrin, " a\n\n",
                               "(F)lare Mirrin! (2 remaining)"}),
    [](const auto& info) { return std::string(info.param.label); });

// At damage 1 the draw of 7 adds nothing to the Flare, so Vorn goes from 30 to 19, and the two
// zeros are his answer. After that both x and a capital F get the same message, since with no
// charge left the turn does not tell a wrong key from a Flare.
TEST(FlareDuels, WithoutChargesEveryOtherKeySaysNoFlaresThenPauses) {
    Session s;
    // The granted charge goes on the first turn (always 11 at damage 1).
    auto r = s.play(fightVorn, "f\n\nx\n\nF\n\n", {7, 0, 0});
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_EQ(s.g.fTags, 0);
    EXPECT_EQ(count(r.out, KOV_RESET "You don't have any Flares!\n" + kSpaced), 2u);
    EXPECT_EQ(count(r.out, "Bad input!"), 0u);
    // Three menus show 19: the one after the Flare and the ones after each refused key, so neither
    // of those keys cost the robot any life.
    EXPECT_EQ(count(r.out, "VORN's LIFE: 19"), 3u);
    EXPECT_EQ(count(r.out, "(F)lare Vorn! (0 remaining)\n" KOV_RESET), 3u);
}

// The pause takes the y but not the Enter behind it. The next menu reads that Enter as its key and
// refuses it, which gives the second message; the pause after that finds the input at its end.
TEST(FlareDuels, ALetterTypedAtThePauseLeavesALineBreakForTheMenu) {
    Session s;
    auto r = s.play(fightZR, "x\ny\n");
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_EQ(count(r.out, "Bad input!\n" + kSpaced), 2u);
    EXPECT_EQ(count(r.out, "YOU ARE FIGHTING ZR!"), 2u);
}

// One Flare from a player at the starting damage of 1, with the line it prints and the life shown
// in the next menu.
struct FlareBaseCase {
    const char* what;
    Scene fight;
    std::vector<int> answer;  // the opponent's draws after the Flare
    const char* flareLine;
    const char* lifeAfter;
};

void PrintTo(const FlareBaseCase& c, std::ostream* os) {
    *os << c.what;
}

class FlareBase : public testing::TestWithParam<FlareBaseCase> {};

// The lives left follow from the bases: Vorn 30 - 11 = 19, ZR 120 - 16 = 104, Mirrin 150 - 17 =
// 133.
TEST_P(FlareBase, AtDamageOneAFlareDealsExactlyItsBase) {
    const FlareBaseCase& c = GetParam();
    Session s;
    // A draw other than 0, to show that at damage 1 it adds nothing to the base.
    std::vector<int> rolls{7};
    // The player strikes first, so the opponent's draws have to follow the Flare's. Mirrin's 50
    // makes a ban roll of 51, which lets the duel go on.
    rolls.insert(rolls.end(), c.answer.begin(), c.answer.end());
    auto r = s.play(c.fight, "f\n\n", rolls);
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_NE(r.out.find(c.flareLine), std::string::npos);
    EXPECT_NE(r.out.find(c.lifeAfter), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Combat, FlareBase,
    testing::Values(FlareBaseCase{"Vorn",
                                  fightVorn,
                                  {0, 0},
                                  KOV_RED "You Flare Vorn for 11 damage!\n" KOV_RESET,
                                  "VORN's LIFE: 19" KOV_YELLOW},
                    FlareBaseCase{"ZR",
                                  fightZR,
                                  {0, 0},
                                  KOV_RED "You Flare ZR for 16 damage!\n" KOV_RESET,
                                  "ZR's LIFE: 104" KOV_YELLOW},
                    FlareBaseCase{"Mirrin",
                                  fightMirrin,
                                  {50, 0},
                                  KOV_RED "You Flare Mirrin for 17 damage!\n" KOV_RESET,
                                  "Mirrin's LIFE: 133" KOV_YELLOW}),
    ByWhat());

TEST(FightVorn, DrawsTheScreenMenuAndRobotAttackExactly) {
    Session s;
    s.g.health = 30;
    // Attack for 2; the robot picks row 22 % 20 = 2 and hits for 4 + 4.
    auto r = s.play(fightVorn, "a\n\n", {1, 22, 4});
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_EQ(s.g.health, 22);
    std::string screen = joined(robotArt);
    screen += "\n" KOV_CYAN "\n\nHealth: 30  Likes: 0  Weapon: Weak Little Fists  Damage: 1\n";
    // Position 0 means that the picture opens the output, with nothing printed ahead of it.
    EXPECT_EQ(r.out.find(screen), 0u);
    // One unbroken string, so it fixes the order of a turn as well as its words: menu, player's
    // blow, robot's phrase, damage, pause, and then the picture's first line again for the new
    // turn.
    EXPECT_NE(
        r.out.find("\n\nVORN's LIFE: 30" KOV_YELLOW "\nYOU ARE FIGHTING VORN!" KOV_RESET "\n"
                   "-------------------------\n"
                   "(A)ttack Vorn!\n"
                   "(F)lare Vorn! (1 remaining)\n" KOV_RESET
                   "\nYou hit Vorn with your Weak Little Fists for 2 damage!\n\n" KOV_RESET KOV_RED
                   "VORNBOT HITS YOU WITH A NONSENSICAL PHRASE!\n" KOV_RESET ">>> " KOV_GREEN
                   "  my potions are too strong for you traveler " KOV_RESET "  <<<\n\n" KOV_RED
                   " YOU HAVE TAKEN 8 DAMAGE!\n\n" KOV_RESET +
                   kSpaced + std::string(robotArt[0])),
        std::string::npos);
    EXPECT_NE(r.out.find("VORN's LIFE: 28"), std::string::npos);
}

// The robot's blow brings health to 0 without ending the game. The next attack takes his last 10
// life, yet the player dies with no likes paid, so the attack looks at the player's health before
// it looks at the robot's life.
TEST(FightVorn, ARobotBlowToZeroIsCaughtByThePlayersNextAttack) {
    Session s;
    strongPlayer(s, 0);
    s.g.health = 4;
    // Attack 20; robot hits 4 (health 0); a rejected key; the killing attack.
    auto r = s.play(fightVorn, "a\n\nx\n\na\n\n", {0, 0, 0, 0});
    EXPECT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(r.killer, "VORN7");
    EXPECT_EQ(s.g.likes, 0);
    // The turn with the refused key and the one after it both show zero health, so a refused key
    // does not trigger the death either.
    EXPECT_EQ(count(r.out, "Health: 0  Likes: 0"), 2u);
    EXPECT_EQ(count(r.out, "Bad input!"), 1u);
    EXPECT_NE(r.out.find("\nYou hit Vorn with your Pockstick(TM) for 20 damage!\n\n" KOV_RESET +
                         kTombstoneTop),
              std::string::npos);
    EXPECT_EQ(r.out.find("CONGRATULATIONS"), std::string::npos);
}

// The same start as the test before, but the last blow is a Flare of 11 against 10 life. A Flare
// does not look at the player's health before the win, so the duel pays its 30 likes and returns
// with health still 0.
TEST(FightVorn, AFlareThatDestroysTheRobotAtZeroHealthWins) {
    Session s;
    strongPlayer(s, 0);
    s.g.health = 4;
    auto r = s.play(fightVorn, "a\n\nf\n\n", {0, 0, 0, 0});
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.health, 0);
    EXPECT_EQ(s.g.likes, 30);
    EXPECT_EQ(s.g.fTags, 0);
    // The win leaves the colour yellow.
    EXPECT_TRUE(r.out.ends_with(KOV_RED "You Flare Vorn for 11 damage!\n" KOV_RESET KOV_MAGENTA
                                        "\nCONGRATULATIONS YOU KILLED VORN!\n"
                                        "YOU EARNED 30 LIKES!" KOV_RESET "\n" +
                                kSpacedYellow));
    EXPECT_EQ(r.out.find(kTombstoneTop), std::string::npos);
}

// The limit is tested from both sides: 51 here, exactly 50 in the next test. It is looked at
// between the player's blow and ZR's answer, so one point decides whether he strikes again. The
// two answers cost 6 and 4 health, from 100 to 90.
TEST(FightZR, AtFiftyOneHeStillAttacks) {
    Session s;
    strongPlayer(s, 0);
    // 40 (80 left), abuse row 3 for 6; 29 (51 left), abuse row 0 for 4.
    auto r = s.play(fightZR, "a\n\na\n\n", {20, 3, 2, 9, 0, 0});
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_EQ(s.g.health, 90);
    EXPECT_NE(r.out.find("\nYou hit ZR with your Pockstick(TM) for 40 damage!\n\n" KOV_RESET KOV_RED
                         "ZR" KOV_RESET KOV_GREEN " >Hits you with a TL;DR post< " KOV_RESET KOV_RED
                         "FOR 6 DAMAGE!\n\n" KOV_RESET +
                         kSpaced + "\n" KOV_CYAN),
              std::string::npos);
    EXPECT_NE(r.out.find("ZR's LIFE: 51" KOV_YELLOW), std::string::npos);
    EXPECT_NE(r.out.find(KOV_GREEN " >Edits your post< " KOV_RESET KOV_RED "FOR 4 DAMAGE!"),
              std::string::npos);
    EXPECT_EQ(r.out.find("REMOVED FROM STAFF"), std::string::npos);
}

// 40 and then 30 take ZR from 120 to 50. His name in red opens his attack line, so finding it once
// proves that he answered the first blow and not the second.
TEST(FightZR, ExactlyFiftyStartsTheRescueWithNoAttack) {
    Session s;
    strongPlayer(s, 0);
    s.g.likes = 5;
    auto r = s.play(fightZR, "a\n\na\n\n", {20, 0, 0, 10});
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 55);
    EXPECT_EQ(count(r.out, KOV_RED "ZR" KOV_RESET), 1u);
    // The first blow was for 40, so this text finds the last one, and the slice below starts right
    // behind it.
    const std::string hit = "for 30 damage!\n\n" KOV_RESET;
    const std::string script =
        "You stumble to your knees as ZR abuses admin once again!\n"
        "\n"
        "\"MWAHAHAHAHA\" laughs ZR, \"PUNY MORTAL! YOU SHALL NEVER DEFEAT ME!!!\"\n"
        "\n"
        "ZR raises his fists for a final finishing blow. Just then a bright flash\n"
        "of light blinds you both! There is a loud popping and squishing sound.\n";
    // Both ends must be found before the text between them is cut out; npos in the arithmetic
    // below would give a meaningless slice.
    std::size_t from = r.out.find(hit);
    std::size_t to = r.out.find(script);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // Between them, the two lines of hopeless swinging.
    std::string swinging = r.out.substr(from + hit.size(), to - from - hit.size());
    // Two line breaks with one of them at the very end make two complete lines. Counting them
    // leaves their wording free.
    EXPECT_EQ(count(swinging, "\n"), 2u);
    EXPECT_TRUE(swinging.ends_with("\n"));
    // Then one line of what is left of ZR, an empty line, the stranger.
    std::string after = r.out.substr(to + script.size());
    // The first empty line ends this part. No line break before it means that the part is a single
    // line.
    std::size_t blank = after.find("\n\n");
    EXPECT_EQ(count(after.substr(0, blank), "\n"), 0u);
    EXPECT_TRUE(
        r.out.ends_with(" a few inches\n"
                        "above the ground.\n"
                        "\n" KOV_BLUE
                        "                 \"ZR HAS BEEN REMOVED FROM STAFF.\"" KOV_RESET "\n"
                        "\n"
                        "Your savior nods once at you then disappears into thin air.\n"
                        "\n" KOV_MAGENTA "CONGRATULATIONS, YOU HAVE DEFEATED ZR!\n"
                        "YOU GAIN 50 LIKES!" KOV_RESET "\n" +
                        kSpaced));
}

// The Flare of 16 + 14 = 30 takes ZR from 80 to 50, so the limit holds for both kinds of blow. Of
// the 2 charges granted one is spent, and the other stays with the player.
TEST(FightZR, AFlareToExactlyFiftyEndsItToo) {
    Session s;
    strongPlayer(s, 0);
    auto r = s.play(fightZR, "a\n\nf\n\n", {20, 0, 0, 14});
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 50);
    EXPECT_EQ(s.g.fTags, 1);
    EXPECT_NE(r.out.find("You Flare ZR for 30 damage!\n" KOV_RESET), std::string::npos);
}

// ZR's blow of 4 against 4 health ends the game within his own turn, unlike the robot's, which
// waits for the player's next attack. The tombstone follows the damage line with no pause text
// between them.
TEST(FightZR, KillsAtOnceOnHisBlowBeforeThePause) {
    Session s;
    strongPlayer(s, 0);
    s.g.health = 4;
    auto r = s.play(fightZR, "a\n\n", {0, 5, 0});
    EXPECT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(r.killer, "ZR the sad admin");
    EXPECT_NE(r.out.find(">Makes empty threats< " KOV_RESET KOV_RED "FOR 4 DAMAGE!\n\n" KOV_RESET +
                         kTombstoneTop),
              std::string::npos);
}

// A draw for the lion's ban and the outcome expected of it.
struct BanCase {
    int roll;  // the ban roll is roll % 100 + 1
    bool banned;
};

void PrintTo(const BanCase& c, std::ostream* os) {
    *os << "draw " << c.roll;
}

class LionBan : public testing::TestWithParam<BanCase> {};

// The player starts with 20 health in both branches. A ban sets it to 0 outright, with no hit
// line; otherwise the blow is 8 plus the draw, here 8 + 2 = 10, which leaves 10.
TEST_P(LionBan, FiveOrLessIsAnInstantDefeatEvenAtFullHealth) {
    const BanCase& c = GetParam();
    Session s;
    if (c.banned) {
        // Two draws are enough, the player's blow and the ban roll: a ban comes before any damage
        // is drawn.
        auto r = s.play(fightMirrin, "a\n\n", {0, c.roll});
        EXPECT_EQ(r.ending, Ending::Death);
        EXPECT_EQ(r.killer, "MirrinLion");
        EXPECT_EQ(s.g.health, 0);
        EXPECT_NE(r.out.find(" MIRRIN PERMABANS YOU! YOU'RE DEAD!" KOV_RESET "\n" + kTombstoneTop),
                  std::string::npos);
        EXPECT_EQ(r.out.find("MIRRIN HITS YOU"), std::string::npos);
    } else {
        // The third draw is the damage, needed once the ban roll has passed.
        auto r = s.play(fightMirrin, "a\n\n", {0, c.roll, 2});
        EXPECT_EQ(r.ending, Ending::EndOfInput);
        EXPECT_EQ(s.g.health, 10);
        EXPECT_NE(
            r.out.find(KOV_RED "MIRRIN HITS YOU " KOV_RESET KOV_RED "FOR 10 DAMAGE!\n\n" KOV_RESET +
                       kSpaced),
            std::string::npos);
        EXPECT_EQ(r.out.find("PERMABANS"), std::string::npos);
    }
}

// Draws 4 and 5 give rolls of 5 and 6, the two sides of the limit. 104 also gives 5, so the draw
// is reduced modulo 100 first, and 99 gives the highest roll, 100.
const BanCase kBans[] = {{0, true}, {4, true}, {104, true}, {5, false}, {99, false}};

INSTANTIATE_TEST_SUITE_P(Combat, LionBan, testing::ValuesIn(kBans));

TEST(FightMirrin, DrawsTheLionAndItsCryEveryTurn) {
    Session s;
    auto r = s.play(fightMirrin, "a\n\n", {1, 50, 0});
    std::string header = joined(lionArt);
    // The cry stands between the picture and the status line, and ending the text at "Health: "
    // lets it match both turns although the health differs.
    header += "\n" + std::string(lionCubCry) + "\n\n" KOV_CYAN "\n\nHealth: ";
    EXPECT_EQ(r.out.find(header), 0u);
    EXPECT_EQ(count(r.out, header), 2u);
    // Within the first eight characters the first that is not a blank has index 7, so the cry is
    // indented by exactly seven blanks.
    EXPECT_EQ(lionCubCry.substr(0, 8).find_first_not_of(' '), 7u);
    EXPECT_TRUE(lionCubCry.ends_with("LION(cub)!"));
    EXPECT_NE(
        r.out.find("Mirrin's LIFE: 148" KOV_YELLOW "\nYOU ARE FIGHTING MirrinLion!" KOV_RESET "\n"
                   "-------------------------\n(A)ttack Mirrin!\n"
                   "(F)lare Mirrin! (2 remaining)\n" KOV_RESET),
        std::string::npos);
}

// The roll of 51 is no ban; the blow of 8 + 0 uses up the 8 health exactly, and zero is already
// death. The tombstone directly after the damage line shows that no pause comes first.
TEST(FightMirrin, AnOrdinaryBlowToZeroKillsBeforeThePause) {
    Session s;
    s.g.health = 8;
    auto r = s.play(fightMirrin, "a\n\n", {0, 50, 0});
    EXPECT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(r.killer, "MirrinLion");
    EXPECT_NE(r.out.find("FOR 8 DAMAGE!\n\n" KOV_RESET + kTombstoneTop), std::string::npos);
}

// Three blows of 40 and one of 30 make up the 150 life, while three answers of 8 leave 76 health.
// The last attack has just one Enter in the input: once the lion falls there is no answer, no
// pause and no reward line, and the likes stay as they were.
TEST(FightMirrin, EndsSilentlyWhenTheLionFalls) {
    Session s;
    strongPlayer(s, 0);
    auto r = s.play(fightMirrin, "a\n\na\n\na\n\na\n", {20, 50, 0, 20, 50, 0, 20, 50, 0, 10});
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 0);
    EXPECT_EQ(s.g.health, 76);
    EXPECT_TRUE(
        r.out.ends_with("Mirrin's LIFE: 30" KOV_YELLOW "\nYOU ARE FIGHTING MirrinLion!" KOV_RESET
                        "\n"
                        "-------------------------\n(A)ttack Mirrin!\n"
                        "(F)lare Mirrin! (2 remaining)\n" KOV_RESET
                        "\nYou hit Mirrin with your Pockstick(TM) for 30 damage!\n\n" KOV_RESET));
}

// The robot's and the administrator's tables.

TEST(RobotPhrases, AreTwentyZeroFilledRowsOfThreeTo103Characters) {
    std::vector<std::string> texts;
    for (const RobotPhrase& row : robotPhrases) {
        // The length up to the first zero. It also marks where the filling must begin, so text
        // left over behind a shorter phrase would be caught.
        std::size_t len = std::strlen(row.data());
        EXPECT_GE(len, 3u);
        EXPECT_LE(len, 103u);
        EXPECT_TRUE(std::all_of(row.begin() + static_cast<std::ptrdiff_t>(len), row.end(),
                                [](char c) { return c == '\0'; }))
            << row.data();
        // Printed inside ">>> " ... " <<<" with two blanks on each side.
        EXPECT_LE(len + 12, std::size_t{kScreenColumns}) << row.data();
        texts.emplace_back(row.data());
    }
    // Whole rows are compared, so a longer phrase that merely contains one of these does not
    // count.
    for (const char* quoted : {":eek:", ";_;", "my potions are too strong for you traveler"}) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), quoted), 1) << quoted;
    }
    // Sorting loses the table's order, which no check after this point needs, and brings equal
    // phrases next to each other.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end());
}

// The order matters because a draw picks the insult by its row: elsewhere in these tests 3 brings
// the TL;DR post and 5 the empty threats.
TEST(AdminInsults, AreTheSixRowsInOrderZeroFilled) {
    const char* expected[] = {">Edits your post<",
                              ">Changes post ratings<",
                              ">Abuses admin<",
                              ">Hits you with a TL;DR post<",
                              ">Uses overly verbose language against you<",
                              ">Makes empty threats<"};
    for (std::size_t i = 0; i < adminInsults.size(); ++i) {
        const AdminInsult& row = adminInsults[i];
        EXPECT_STREQ(row.data(), expected[i]);
        std::size_t len = std::strlen(expected[i]);
        EXPECT_TRUE(std::all_of(row.begin() + static_cast<std::ptrdiff_t>(len), row.end(),
                                [](char c) { return c == '\0'; }));
    }
}

// Draws of 40 to 59 reach each of the rows 0 to 19 once; 59, for example, picks row 19. The zeros
// around the row draw are the player's blow and the robot's damage.
TEST(RobotPhrases, TheRowIndexIsTheDrawModuloTwenty) {
    for (int row = 0; row < 20; ++row) {
        Session s;
        auto r = s.play(fightVorn, "a\n\n", {0, row + 40, 0});
        EXPECT_NE(r.out.find(std::string(">>> " KOV_GREEN "  ") + robotPhrases[row].data() +
                             " " KOV_RESET "  <<<\n\n"),
                  std::string::npos)
            << row;
    }
}

}  // namespace
