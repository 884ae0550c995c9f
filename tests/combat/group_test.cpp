// The group battles: the Mod Squad and the elf sentries.
#include <gtest/gtest.h>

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

// Only the weapon's name and damage change here; the fresh Session keeps its 20 health and 0
// likes. Tests that skip this call fight at damage 1.
void arm(Session& s, int wepDam) {
    s.g.weapon = "Pockstick(TM)";
    s.g.wepDam = wepDam;
}

struct SquadCase {
    int wepDam;
    // The life block as the screen prints it, compared byte for byte, so its closing blank line
    // belongs to the expectation.
    const char* lives;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as SquadCase.
void PrintTo(const SquadCase& c, std::ostream* os) {
    *os << "damage " << c.wepDam;
}

class SquadLives : public testing::TestWithParam<SquadCase> {};

// One answer is fed, so the second turn draws its screen and then runs out of input. The two rolls
// are strike draws; no weapon roll is listed because an answer without a target lands no blow.
TEST_P(SquadLives, DependOnTheWeaponAndAWrongKeyForfeitsTheTurn) {
    const SquadCase& c = GetParam();
    Session s;
    arm(s, c.wepDam);
    // No target; all three strike for 1 each.
    auto r = s.play(modFight, "x\n", {0, 0});
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_EQ(s.g.health, 17);
    // The same block on both screens shows that the forfeited turn hurt nobody.
    EXPECT_EQ(count(r.out, c.lives), 2u);
    // The header still reads 20 health because it is printed before the strikes. Typed input is
    // not part of r.out, so the strike lines follow the menu directly.
    EXPECT_NE(
        r.out.find(std::string("\n\n\n\nYOU ARE FIGHTING THE MOD SQUAD!!\n" KOV_CYAN
                               "\n\nHealth: 20  Likes: 0") +
                   "  Weapon: Pockstick(TM)  Damage: " + std::to_string(c.wepDam) +
                   "\n------------------------------------------------------------" KOV_RESET
                   "\n\n\n" +
                   c.lives +
                   KOV_YELLOW "\nWho will you attack?\n--------------------\n"
                              "Pepper (K)nots\n(V)erdict\n(W)otnot\n\n" KOV_RESET KOV_RED
                              "\nPepper REJECTS YOUR REPORT for 1 DAMAGE!" KOV_RESET KOV_RED
                              "\nVerdict EDITS YOUR NEWS THREAD for 1 DAMAGE!" KOV_RESET KOV_RED
                              "\nWotnot DELETES YOUR POST for 1 DAMAGE!" KOV_RESET "\n"),
        std::string::npos);
}

// Damage 3 and 4 sit on either side of the step: up to 3 the lives here are 10 each, at 4 they
// become 12, 13 and 12.
INSTANTIATE_TEST_SUITE_P(
    Combat, SquadLives,
    testing::Values(
        SquadCase{1, "PEPPER KNOT's LIFE: 10\nVERDICT's LIFE: 10\nWOTNOT's LIFE: 10\n\n"},
        SquadCase{3, "PEPPER KNOT's LIFE: 10\nVERDICT's LIFE: 10\nWOTNOT's LIFE: 10\n\n"},
        SquadCase{4, "PEPPER KNOT's LIFE: 12\nVERDICT's LIFE: 13\nWOTNOT's LIFE: 12\n\n"}),
    [](const testing::TestParamInfo<SquadCase>& p) {
        // Test names may hold only letters, digits and underscores and must be unique within the
        // suite, so the damage number serves as the suffix.
        return "damage" + std::to_string(p.param.wepDam);
    });

// Rolls come in threes: the weapon roll, then the two strike draws. Damage 10 with rolls 2, 3 and
// 2 gives blows of 12, 13 and 12, each exactly the target's life. The answers mix cases to show
// that both are accepted.
TEST(ModFight, FallenModeratorsStopStrikingAndTheWinPaysTwentyLikes) {
    Session s;
    arm(s, 10);
    // Starting from 1 rather than 0 tells adding the reward (21) apart from setting the likes to
    // 20.
    s.g.likes = 1;
    // Pepper falls (12), then Verdict (13), then Wotnot (12). Both blow
    // draws happen every turn, even for the fallen.
    auto r = s.play(modFight, "k\nV\nw\n", {2, 1, 1, 3, 1, 1, 2, 0, 0});
    EXPECT_EQ(r.ending, Ending::Returned);
    // The killer's name is set even though the player wins.
    EXPECT_EQ(r.killer, "The Mod Squad");
    // Turn one costs 2 from Verdict and 1 from Wotnot, turn two 1 from Wotnot, turn three nothing.
    // Wotnot deals 1 whether the draws are 0 or 1.
    EXPECT_EQ(s.g.health, 20 - 2 - 1 - 1);
    EXPECT_EQ(s.g.likes, 21);
    EXPECT_EQ(count(r.out, "Pepper REJECTS"), 0u);
    EXPECT_EQ(count(r.out, "Verdict EDITS YOUR NEWS THREAD for 2 DAMAGE!"), 1u);
    EXPECT_EQ(count(r.out, "Wotnot DELETES YOUR POST for 1 DAMAGE!"), 2u);
    EXPECT_NE(
        r.out.find(KOV_RED "You hit Pepper Knots with your Pockstick(TM) for 12 damage!\n" KOV_RESET
                           "\nYou killed Pepper Knots!\n"),
        std::string::npos);
    EXPECT_NE(r.out.find("LOLDEAD Pepper (K)nots\n(V)erdict\n(W)otnot\n\n" KOV_RESET),
              std::string::npos);
    EXPECT_NE(r.out.find("LOLDEAD Pepper (K)nots\nLOLDEAD (V)erdict\n(W)otnot\n\n" KOV_RESET),
              std::string::npos);
    EXPECT_NE(
        r.out.find(KOV_RED "You hit Verdict with your Pockstick(TM) for 13 damage!\n" KOV_RESET
                           "\nYou killed Verdict!\n"),
        std::string::npos);
    // The last turn: no strike lines, then the praise and the reward.
    std::size_t last =
        r.out.find(KOV_RED "You hit Wotnot with your Pockstick(TM) for 12 damage!\n" KOV_RESET
                           "\nYou killed Wotnot!\n");
    // This has to stop the test: substr throws when given npos.
    ASSERT_NE(last, std::string::npos);
    std::string tail = r.out.substr(last);
    // One break ends the hit line, two surround the kill line, one leads the praise and one ends
    // it. A strike line would add another.
    EXPECT_EQ(count(tail, "\n"), 5u);
    EXPECT_NE(tail.find("\n" KOV_MAGENTA "CONGRATULATIONS YOU EARNED 20 LIKES"), std::string::npos);
    EXPECT_TRUE(tail.ends_with("!" KOV_RESET "\n"));
}

// Pepper goes from 12 to 0 with the first blow and to -10 with the second. Life is not held at
// zero, and the kill line depends on the blow's result, not on whether the target was still
// standing.
TEST(ModFight, AFallenModeratorCanBeHitAgain) {
    Session s;
    arm(s, 10);
    auto r = s.play(modFight, "k\nK\n", {2, 0, 0, 0, 0, 0});
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_EQ(count(r.out, "You killed Pepper Knots!"), 2u);
    EXPECT_NE(r.out.find("for 10 damage!\n" KOV_RESET "\nYou killed Pepper Knots!\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("PEPPER KNOT's LIFE: -10\n"), std::string::npos);
}

// The first turn uses three rolls and the second, which has no target, two. Both turns cost 3
// health, so 20 becomes 14; the third screen appears before the input runs out.
TEST(ModFight, TheRestOfALongAnswerIsTheNextTurnsAnswer) {
    Session s;
    // "k" and 18 more bytes are taken; the line break left over answers the
    // second turn at once (no pause in between) and names nobody.
    auto r = s.play(modFight, "kxxxxxxxxxxxxxxxxxx\n", {0, 0, 0, 0, 0});
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_EQ(count(r.out, "You hit Pepper Knots"), 1u);
    EXPECT_EQ(count(r.out, "YOU ARE FIGHTING THE MOD SQUAD!!"), 3u);
    EXPECT_EQ(s.g.health, 14);
}

// With both draws at 1 a single round empties 5 health, where draws of 0 would take only 3. Death
// is acted on after Wotnot's line, not in the middle of the round.
TEST(ModFight, TheTombstoneFollowsTheStrikeLines) {
    Session s;
    s.g.health = 5;
    auto r = s.play(modFight, "x\n\n", {1, 1});
    EXPECT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(r.killer, "The Mod Squad");
    EXPECT_EQ(s.g.health, 0);
    EXPECT_NE(r.out.find("Wotnot DELETES YOUR POST for 1 DAMAGE!" KOV_RESET + kTombstoneTop),
              std::string::npos);
}

// Elves: the first has 20 life, the second 25.

struct ElfFlareCase {
    // Also used as the test's name suffix, so it must stay free of spaces and punctuation.
    const char* label;
    // Charges held before the fight adds its own; the first menu therefore shows one more.
    int fTagsBefore;
    // A weapon turn is the elf's number and an Enter for the pause; a Flare turn puts f and its
    // own target line first.
    const char* input;
    std::vector<int> rolls;
    int flaresSpent;
    int fTagsAfter;
};

void PrintTo(const ElfFlareCase& c, std::ostream* os) {
    *os << c.label;
}

class ElfFlares : public testing::TestWithParam<ElfFlareCase> {};

// With 2 charges the fight starts at 3, and one Flare leaves 2 with nothing taken back. With none
// and no Flare, 1 goes back to 0.
TEST_P(ElfFlares, OneChargeGrantedAndTakenBackUnlessSpent) {
    const ElfFlareCase& c = GetParam();
    Session s;
    arm(s, 20);
    s.g.fTags = c.fTagsBefore;
    auto r = s.play(fightElves, c.input, c.rolls);
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.fTags, c.fTagsAfter);
    EXPECT_EQ(count(r.out, "You flare the elf"), static_cast<std::size_t>(c.flaresSpent));
    std::string entry = "(F)lare! (" + std::to_string(c.fTagsBefore + 1) + " remaining)" KOV_RESET;
    // Equal positions mean that the first Flare entry printed is the one with the raised count.
    EXPECT_EQ(r.out.find("(F)lare! ("), r.out.find(entry));
    EXPECT_TRUE(r.out.ends_with(kSpaced));
}

// Weapon blows are 20 + roll, Flares 11 + roll; the elves' two draws follow.
INSTANTIATE_TEST_SUITE_P(
    Combat, ElfFlares,
    testing::Values(ElfFlareCase{"NoFlare", 0, "1\n\n2\n\n", {0, 0, 0, 5, 0, 0}, 0, 0},
                    ElfFlareCase{"OneFlare", 0, "f\n1\n\n2\n\n", {9, 0, 0, 5, 0, 0}, 1, 0},
                    ElfFlareCase{"TwoFlares", 1, "f\n1\n\nF\n2\n\n", {9, 0, 0, 14, 0, 0}, 2, 0},
                    ElfFlareCase{"OneFlareOfThree", 2, "f\n2\n\n1\n\n", {14, 0, 0, 0, 0, 0}, 1, 2}),
    [](const auto& info) { return std::string(info.param.label); });

// The next screen's first art line is part of the expected text, which pins what comes right after
// the pause.
TEST(FightElves, DrawsItsScreenAndStrikesExactly) {
    Session s;
    arm(s, 20);
    auto r = s.play(fightElves, "2\n\n", {0, 1, 1});
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    // With both draws at 1 the first elf deals 3 and the second 4, so 20 becomes 13.
    EXPECT_EQ(s.g.health, 13);
    std::string screen = "\n\n" + joined(elfArt);
    screen += KOV_CYAN
              "\n\n\nYOU ARE FIGHTING ELF SENTRIES!!\n"
              "\n\nHealth: 20  Likes: 0  Weapon: Pockstick(TM)  Damage: 20\n"
              "------------------------------------------------------------" KOV_RESET
              "\n\n\n"
              "ELF SENTRY ONE's LIFE: 20\nELF SENTRY TWO's LIFE: 25\n" KOV_YELLOW
              "\nWho will you attack?\n--------------------\n"
              "(1)First Elf\n(2)Second Elf\n(F)lare! (1 remaining)" KOV_RESET KOV_RED
              "You hit the elf with your Pockstick(TM) for 20 damage!\n" KOV_RESET KOV_RED
              "\nELF HITS YOU for 3 DAMAGE!" KOV_RESET KOV_RED
              "\nELF HITS YOU for 4 DAMAGE!" KOV_RESET +
              kSpaced + "\n" + std::string(elfArt[0]);
    // Position 0 means nothing is printed ahead of the art.
    EXPECT_EQ(r.out.find(screen), 0u);
    EXPECT_NE(r.out.find("ELF SENTRY TWO's LIFE: 5\n"), std::string::npos);
    EXPECT_EQ(r.out.find("You killed the elf!"), std::string::npos);
}

// Four turns use twelve rolls, since a fallen elf's draw is still taken. The second elf strikes
// for 3 in the first three turns and falls before striking in the fourth, so health ends at 11.
TEST(FightElves, KillLinesFollowTheStruckElfAndTheFallenStopStriking) {
    Session s;
    arm(s, 20);
    // Elf one falls; elf two takes 20 (5 left, no kill line); the fallen
    // elf is hit again (kill line again); elf two falls.
    auto r = s.play(fightElves, "1\n\n2\n\n1\n\n2\n\n", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, "\nYou killed the elf!\n"), 3u);
    EXPECT_EQ(count(r.out, "ELF HITS YOU for 2 DAMAGE!"), 0u);
    EXPECT_EQ(count(r.out, "ELF HITS YOU for 3 DAMAGE!"), 3u);
    EXPECT_EQ(s.g.health, 11);
    EXPECT_NE(r.out.find("ELF SENTRY ONE's LIFE: -20\n"), std::string::npos);
    EXPECT_NE(r.out.find("LOLDEAD (1)First Elf\n(2)Second Elf\n(F)lare!"), std::string::npos);
    EXPECT_EQ(s.g.fTags, 0);
}

// A roll of 3 makes 11 here but would make 14 at weapon damage 20, so Flare damage depends on the
// weapon. The strikes of 2 and 3 leave 15 health.
TEST(FightElves, WithoutChargesNoFlaresAndNoPause) {
    Session s;
    // The granted Flare (11 at damage 1) goes first; then a letter, then F.
    auto r = s.play(fightElves, "f\n1\n\nx\nF\n", {3, 0, 0});
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_EQ(s.g.health, 15);
    EXPECT_EQ(s.g.fTags, 0);
    EXPECT_NE(r.out.find(KOV_RED "You flare the elf for 11 damage!\n" KOV_RESET),
              std::string::npos);
    std::string again = "(F)lare! (0 remaining)" KOV_RESET "You don't have any Flares!\n\n" +
                        std::string(elfArt[0]) + "\n";
    // The letter and the F get the same reply once the charges are gone, and the screen is redrawn
    // at once. Neither uses a roll, so the elves do not strike.
    EXPECT_EQ(count(r.out, again), 2u);
    EXPECT_EQ(count(r.out, "Press Enter"), 1u);
    EXPECT_EQ(count(r.out, "Bad input!"), 0u);
}

// No rolls are supplied because a wrong key costs no turn. The first Enter is the wrong answer,
// the second ends the pause.
TEST(FightElves, WithChargesAWrongKeySaysBadInputAndPauses) {
    Session s;
    auto r = s.play(fightElves, "\n\n");
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    EXPECT_NE(r.out.find("(F)lare! (1 remaining)" KOV_RESET "Bad input!\n" + kSpaced + "\n" +
                         std::string(elfArt[0])),
              std::string::npos);
    EXPECT_EQ(count(r.out, "YOU ARE FIGHTING ELF SENTRIES!!"), 2u);
}

TEST(FightElves, AWrongFlareTargetSpendsNothing) {
    Session s;
    auto r = s.play(fightElves, "f\n3\n\n");
    EXPECT_EQ(r.ending, Ending::EndOfInput);
    // The granted charge is still held because the input ends before the fight does.
    EXPECT_EQ(s.g.fTags, 1);
    EXPECT_NE(r.out.find(KOV_YELLOW "\n\nFlare which opponent?\n--------------------\n"
                                    "(1)First Elf\n(2)Second Elf\n" KOV_RESET),
              std::string::npos);
    // The colour reset singles out the target menu: in the main menu this line is followed by the
    // Flare entry instead.
    std::size_t refusal = r.out.find("(2)Second Elf\n" KOV_RESET);
    std::size_t pause = r.out.find(kSpaced, refusal);
    // Guards the subtraction below, and also catches a missing menu, since a search starting at
    // npos finds nothing.
    ASSERT_NE(pause, std::string::npos);
    // One break belongs to the menu line and one to the reply, so the refusal is a single line.
    EXPECT_EQ(count(r.out.substr(refusal, pause - refusal), "\n"), 2u);
    EXPECT_EQ(count(r.out, "(F)lare! (1 remaining)"), 2u);
}

// Draws of 0 give strikes of 2 and 3, exactly the 5 health left. The second Enter is not spent on
// a turn pause, as no such prompt is printed.
TEST(FightElves, TheTombstoneFollowsTheStrikesBeforeThePause) {
    Session s;
    s.g.health = 5;
    auto r = s.play(fightElves, "1\n\n", {0, 0, 0});
    EXPECT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(r.killer, "A nasty little elf");
    EXPECT_NE(r.out.find("ELF HITS YOU for 3 DAMAGE!" KOV_RESET + kTombstoneTop),
              std::string::npos);
    EXPECT_EQ(count(r.out, "Press Enter"), 0u);
}

}  // namespace
