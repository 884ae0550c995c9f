// The fighters' pictures, the robot's and the administrator's tables, and
// the width of everything the fights print.
#include "art/fighters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "combat/fights.h"
#include "support/harness.h"
#include "support/screen.h"

using namespace kov;
using namespace kov::test;

namespace {

// The name goes into the failure messages, since one loop runs the same checks over all five
// pictures.
struct Picture {
    const char* name;
    Art lines;
};

TEST(FighterArt, EveryLineFitsAndNoneIsAPlaceholder) {
    const Picture pictures[] = {{"caveCreatureArt", caveCreatureArt},
                                {"weaselArt", weaselArt},
                                {"robotArt", robotArt},
                                {"lionArt", lionArt},
                                {"elfArt", elfArt}};
    for (const Picture& p : pictures) {
        // Counts the lines with some mark on them. The target is the picture's own line count, so
        // a single line of blanks or tabs makes the two differ.
        std::size_t drawn = 0;
        for (std::string_view l : p.lines) {
            EXPECT_TRUE(fitsScreen(l)) << p.name;
            EXPECT_EQ(l.find("Art "), std::string_view::npos) << p.name << ": " << l;
            if (l.find_first_not_of(" \t") != std::string_view::npos) ++drawn;
        }
        EXPECT_EQ(drawn, p.lines.size()) << p.name << " has blank lines";
    }
}

TEST(FighterArt, TheRobotWearsItsName) {
    std::size_t labelled = 0;
    // The label must stand whole on one line to be found; a second copy anywhere in the picture
    // would make the sum 2.
    for (std::string_view l : robotArt) labelled += count(l, "VORNBOT7000");
    EXPECT_EQ(labelled, 1u);
}

// The 12 added to a row's length is what surrounds it in print: three signs and three blanks on
// the left, and the same on the right.
TEST(RobotPhrases, AreTwentyZeroFilledRowsOfThreeTo103Characters) {
    std::vector<std::string> texts;
    for (const RobotPhrase& row : robotPhrases) {
        // strlen stops at the first zero, so the check that the rest of the row is zero too rules
        // out characters left behind the end of the text.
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
    for (const char* quoted : {":eek:", ";_;", "my potions are too strong for you traveler"}) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), quoted), 1) << quoted;
    }
    // Sorting puts equal phrases side by side, where adjacent_find sees them; its reaching the end
    // means that no phrase occurs twice.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end());
}

TEST(AdminInsults, AreTheSixRowsInOrderZeroFilled) {
    const char* expected[] = {">Edits your post<",
                              ">Changes post ratings<",
                              ">Abuses admin<",
                              ">Hits you with a TL;DR post<",
                              ">Uses overly verbose language against you<",
                              ">Makes empty threats<"};
    // The loop runs to the table's size but reads expected as well, so a row added to the table
    // needs its text added there.
    for (std::size_t i = 0; i < adminInsults.size(); ++i) {
        const AdminInsult& row = adminInsults[i];
        EXPECT_STREQ(row.data(), expected[i]);
        std::size_t len = std::strlen(expected[i]);
        EXPECT_TRUE(std::all_of(row.begin() + static_cast<std::ptrdiff_t>(len), row.end(),
                                [](char c) { return c == '\0'; }));
    }
}

TEST(RobotPhrases, TheRowIndexIsTheDrawModuloTwenty) {
    for (int row = 0; row < 20; ++row) {
        Session s;
        // The outer draws are the player's blow and the robot's damage; the middle one picks the
        // row. Adding 40 changes the draw but not the row: 47 % 20 is 7.
        auto r = s.play(fightVorn, "a\n\n", {0, row + 40, 0});
        EXPECT_NE(r.out.find(std::string(">>> \033[32m  ") + robotPhrases[row].data() +
                             " \033[0m  <<<\n\n"),
                  std::string::npos)
            << row;
    }
}

// Fights played for their widest screen: the longest weapon name, a
// 19-character name and every typed answer echoed where it was typed.
constexpr const char* kCannon = "Low Orbit Tech Ion Cannon";

// Mirrin's 150 life goes in two Flares of 17 + 19 = 36, then attacks of 20 + 20 = 40 and 20 + 18 =
// 38; the z on the way is a rejected key and takes no draw. ZR's 120 falls by 40 and then by a
// Flare of 30 to 50, where his fight ends, and his draw of 4 picks the longest insult.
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

// The two lion cases die in different ways: a draw of 4 is a ban roll of 5 and kills outright,
// while 99 is a roll of 100, no ban, and leads to a blow of 8 + 4 = 12.
TEST_P(FatalOutput, FitsEightyColumnsUpToTheTombstone) {
    EXPECT_TRUE(fitScreen(widestNameRows(GetParam(), Ending::Death)));
}

INSTANTIATE_TEST_SUITE_P(Combat, FatalOutput, testing::ValuesIn(kDeaths), ByWhat());

}  // namespace
