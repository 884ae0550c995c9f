// Every line the fights print fits an 80-column terminal, won or lost, with
// the longest weapon name and a 19-character name.
#include <gtest/gtest.h>

#include "combat/fights.h"
#include "support/harness.h"
#include "support/screen.h"

using namespace kov;
using namespace kov::test;

namespace {

// Fights played for their widest screen: the longest weapon name, a
// 19-character name and every typed answer echoed where it was typed.
constexpr const char* kCannon = "Low Orbit Tech Ion Cannon";

const ScreenCase kWins[] = {
    {"Grull", fightGrull, 0, 100, 20, "\n", {2, 0}, kCannon},
    {"Weasel", fightWeasel, 0, 100, 20, "\n", {2, 0}, kCannon},
    {"Vorn", fightVorn, 0, 100, 20, "a\n\na\n\n", {0, 0, 4, 20}, kCannon},
    {"ZR", fightZR, 0, 100, 20, "a\n\nf\n\n", {20, 4, 4, 14}, kCannon},
    {"Mirrin",
     fightMirrin,
     0,
     100,
     20,
     "f\n\nz\n\nf\n\na\n\na\n",
     {19, 50, 4, 19, 50, 4, 20, 50, 4, 18},
     kCannon},
    {"ModSquad", modFight, 0, 100, 12, "k\nv\nw\n", {0, 1, 1, 1, 1, 1, 0, 1, 1}, kCannon},
    {"Elves", fightElves, 0, 100, 20, "f\n5\n\nf\n1\n\n2\n\n", {9, 1, 1, 5, 1, 1}, kCannon},
};

class FightOutput : public testing::TestWithParam<ScreenCase> {};

TEST_P(FightOutput, FitsEightyColumns) {
    EXPECT_TRUE(fitScreen(widestNameRows(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Combat, FightOutput, testing::ValuesIn(kWins), ByWhat());

// A death draws the tombstone right after the last blow; where that blow's
// line has no line break, the stone's first line runs on from it.
const ScreenCase kDeaths[] = {
    {"Grull", fightGrull, 0, 1, 20, "\n\n", {2, 0}, kCannon},
    {"Weasel", fightWeasel, 0, 1, 20, "\n\n", {2, 0}, kCannon},
    {"Vorn", fightVorn, 0, 1, 20, "a\n\na\n\n", {0, 0, 4, 0}, kCannon},
    {"ZR", fightZR, 0, 1, 20, "a\n\n", {0, 3, 4}, kCannon},
    {"MirrinBan", fightMirrin, 0, 1, 20, "a\n\n", {0, 4}, kCannon},
    {"Mirrin", fightMirrin, 0, 1, 20, "a\n\n", {0, 99, 4}, kCannon},
    {"ModSquad", modFight, 0, 1, 20, "k\n\n", {0, 1, 1}, kCannon},
    {"Elves", fightElves, 0, 1, 20, "1\n\n", {0, 1, 1}, kCannon},
};

class FatalOutput : public testing::TestWithParam<ScreenCase> {};

TEST_P(FatalOutput, FitsEightyColumnsUpToTheTombstone) {
    EXPECT_TRUE(fitScreen(widestNameRows(GetParam(), Ending::Death)));
}

INSTANTIATE_TEST_SUITE_P(Combat, FatalOutput, testing::ValuesIn(kDeaths), ByWhat());

}  // namespace
