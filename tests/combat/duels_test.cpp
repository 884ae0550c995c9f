// The plain duels (Grull, the weasel) and the helpers all fights share.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "art/colours.h"
#include "art/fighters.h"
#include "combat/fights.h"
#include "support/harness.h"
#include "support/texts.h"

using namespace kov;
using namespace kov::test;

namespace {

std::string times(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// n turns of the same opponent blow roll and player blow roll.
std::vector<int> turns(int n, int opponentRoll, int playerRoll) {
    std::vector<int> rolls;
    for (int i = 0; i < n; ++i) {
        rolls.push_back(opponentRoll);
        rolls.push_back(playerRoll);
    }
    return rolls;
}

struct BlowCase {
    int wepDam;
    int roll;
    int duel;   // duelBlow: wepDam to 2 * wepDam
    int group;  // groupBlow: wepDam to 2 * wepDam - 1
};

void PrintTo(const BlowCase& c, std::ostream* os) {
    *os << "damage " << c.wepDam << ", draw " << c.roll;
}

class Blows : public testing::TestWithParam<BlowCase> {};

TEST_P(Blows, TakeOneDrawInTheirRange) {
    const BlowCase& c = GetParam();
    Session s;
    s.g.wepDam = c.wepDam;
    s.dice.feed({c.roll, c.roll});
    EXPECT_EQ(duelBlow(s.g), c.duel);
    EXPECT_EQ(groupBlow(s.g), c.group);
    EXPECT_EQ(s.dice.left(), 0u);
}

const BlowCase kBlows[] = {{1, 0, 1, 1}, {1, 1, 2, 1}, {1, 2, 1, 1}, {3, 0, 3, 3},
                           {3, 3, 6, 3}, {3, 2, 5, 5}, {4, 3, 7, 7}, {4, 4, 8, 4}};

INSTANTIATE_TEST_SUITE_P(Combat, Blows, testing::ValuesIn(kBlows));

TEST(FightGrull, WinsAfterTheTurnsAndPaysTenLikes) {
    Session s;
    s.g.likes = 4;
    // Five turns: Grull hits for 1, the fists for 2, 10 life gone exactly.
    // Two letters before Enter play two extra turns without waiting.
    auto r = s.play(fightGrull, "ab\n\n\n", turns(5, 0, 1));
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.health, 15);
    EXPECT_EQ(s.g.likes, 14);
    EXPECT_EQ(r.killer, "Grull");
    EXPECT_EQ(count(r.out, "YOU ARE FIGHTING GRULL! PRESS ENTER TO ATTACK!"), 5u);
    EXPECT_EQ(r.out.find("\n                               G R U L L\t\n\n" +
                         std::string(caveCreatureArt[0]) + "\n"),
              0u);
    EXPECT_NE(r.out.find("GRULL's LIFE: 10" KOV_YELLOW "\nYOU ARE FIGHTING GRULL! PRESS ENTER TO "
                         "ATTACK!" KOV_RED "\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("GRULL's LIFE: 2" KOV_YELLOW), std::string::npos);
    EXPECT_EQ(r.out.find("GRULL's LIFE: 0"), std::string::npos);
    EXPECT_NE(r.out.find(" for 1 Damage!" KOV_RESET KOV_RED
                         "\nYou hit Grull with your Weak Little Fists for 2 damage!" KOV_RESET),
              std::string::npos);
    // The victory leaves the colour magenta for the page.
    std::string tail = "!\nYOU EARNED 10 LIKES!" KOV_MAGENTA "\n";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    EXPECT_NE(r.out.find(KOV_MAGENTA "\nCONGRATULATIONS YOU KILLED THAT "), std::string::npos);
}

TEST(FightGrull, PlayerFightsOnAtZeroAndDiesAfterTheReward) {
    Session s;
    s.g.health = 3;
    s.g.weapon = "Fork";
    s.g.wepDam = 2;
    // Grull hits 3 then 3 (health 0, then -3); the fork hits 4, 4, 2.
    std::vector<int> rolls{2, 2, 2, 2, 0, 0};
    auto r = s.play(fightGrull, "\n\n\n\n", rolls);
    EXPECT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(r.killer, "Grull");
    EXPECT_EQ(s.g.likes, 10);
    EXPECT_EQ(count(r.out, "YOU ARE FIGHTING GRULL!"), 3u);
    EXPECT_NE(r.out.find("Health: -3/20"), std::string::npos);
    // The tombstone follows the reward line directly.
    std::string_view reward = "YOU EARNED 10 LIKES!" KOV_MAGENTA "\n";
    std::size_t at = r.out.find(reward);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(r.out.find(kTombstoneTop, at), at + reward.size());
    EXPECT_EQ(count(r.out, kHereLies), 1u);
}

struct WeaselCase {
    int wepDam;
    int startLife;
    int playerRoll;  // every turn
    int playerBlow;
    int turnCount;
};

void PrintTo(const WeaselCase& c, std::ostream* os) {
    *os << "damage " << c.wepDam;
}

class WeaselWins : public testing::TestWithParam<WeaselCase> {};

TEST_P(WeaselWins, LifeDependsOnTheWeaponAtTheStart) {
    const WeaselCase& c = GetParam();
    Session s;
    s.g.health = 50;
    s.g.wepDam = c.wepDam;
    auto r = s.play(fightWeasel, times("\n", c.turnCount), turns(c.turnCount, 0, c.playerRoll));
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(r.killer, "Scamper the weasel");
    EXPECT_EQ(s.g.likes, 15);
    EXPECT_EQ(s.g.health, 50 - c.turnCount);
    EXPECT_EQ(count(r.out, "YOU ARE FIGHTING WEASEL! PRESS ENTER TO ATTACK!" KOV_RESET "\n"),
              static_cast<std::size_t>(c.turnCount));
    EXPECT_NE(r.out.find("\n" + std::string(weaselArt[0]) + "\n"), std::string::npos);
    EXPECT_NE(r.out.find(KOV_CYAN "\n\nHealth: 50  Likes: 0"), std::string::npos);
    EXPECT_NE(r.out.find("WEASEL's LIFE: " + std::to_string(c.startLife) + KOV_YELLOW "\n"),
              std::string::npos);
    EXPECT_NE(r.out.find(" for 1 Damage!\nYou hit Weasel with your Weak Little Fists for " +
                         std::to_string(c.playerBlow) + " damage!\n" KOV_RESET),
              std::string::npos);
    EXPECT_NE(r.out.find("\nYou killed Weasel!\n" KOV_MAGENTA "\nCONGRATULATIONS YOU KILLED THAT "),
              std::string::npos);
    std::string tail = "!\nYOU EARNED 15 LIKES!" KOV_RESET "\n";
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
}

const WeaselCase kWeaselWins[] = {
    // 15 life at damage 1: eight blows of 2 (the last overkills).
    {1, 15, 1, 2, 8},
    // 20 life from damage 2 on: blows of 4 land exactly on 0.
    {2, 20, 2, 4, 5},
    {5, 20, 5, 10, 2},
};

INSTANTIATE_TEST_SUITE_P(Combat, WeaselWins, testing::ValuesIn(kWeaselWins));

TEST(FightWeasel, KillsRightAfterItsBlowWithNoHitLineAndNoReward) {
    Session s;
    s.g.health = 4;
    s.g.likes = 2;
    // Turn one: claw for 1, fists for 1. Turn two: claw for 3, health 0.
    auto r = s.play(fightWeasel, "\n\n\n", {0, 0, 2, 1});
    EXPECT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(r.killer, "Scamper the weasel");
    EXPECT_EQ(s.g.health, 0);
    EXPECT_EQ(s.g.likes, 2);
    EXPECT_EQ(count(r.out, "You hit Weasel"), 1u);
    // The claw line has no line break: the tombstone starts on it.
    EXPECT_NE(r.out.find(" for 3 Damage!" KOV_BLUE), std::string::npos);
    EXPECT_EQ(r.out.find("You hit Weasel", r.out.find(" for 3 Damage!")), std::string::npos);
    EXPECT_EQ(r.out.find("CONGRATULATIONS"), std::string::npos);
}

}  // namespace
