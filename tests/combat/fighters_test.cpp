// The fighters' pictures, the robot's and the administrator's tables, and
// the width of everything the fights print.
#include "art/fighters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "combat/fights.h"
#include "support/harness.h"
#include "support/screen.h"

using namespace kov;
using namespace kov::test;

namespace {

std::vector<std::string> linesOf(const std::string& s) {
    std::vector<std::string> lines;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

struct Picture {
    const char* name;
    std::span<const std::string_view> lines;
};

TEST(FighterArt, EveryLineFitsAndNoneIsAPlaceholder) {
    const Picture pictures[] = {{"caveCreatureArt", caveCreatureArt},
                                {"weaselArt", weaselArt},
                                {"robotArt", robotArt},
                                {"lionArt", lionArt},
                                {"elfArt", elfArt}};
    for (const Picture& p : pictures) {
        std::size_t drawn = 0;
        for (std::string_view l : p.lines) {
            EXPECT_LE(screenWidth(l), 80) << p.name << ": " << l;
            EXPECT_EQ(l.find("Art "), std::string_view::npos) << p.name << ": " << l;
            if (l.find_first_not_of(" \t") != std::string_view::npos) ++drawn;
        }
        EXPECT_EQ(drawn, p.lines.size()) << p.name << " has blank lines";
    }
}

TEST(FighterArt, TheRobotWearsItsName) {
    std::size_t labelled = 0;
    for (std::string_view l : robotArt) labelled += count(l, "VORNBOT7000");
    EXPECT_EQ(labelled, 1u);
}

TEST(RobotPhrases, AreTwentyZeroFilledRowsOfThreeTo103Characters) {
    std::vector<std::string> texts;
    for (const RobotPhrase& row : robotPhrases) {
        std::size_t len = std::strlen(row.data());
        EXPECT_GE(len, 3u);
        EXPECT_LE(len, 103u);
        EXPECT_TRUE(std::all_of(row.begin() + static_cast<std::ptrdiff_t>(len), row.end(),
                                [](char c) { return c == '\0'; }))
            << row.data();
        // Printed inside ">>> " ... " <<<" with two blanks on each side.
        EXPECT_LE(len + 12, 80u) << row.data();
        texts.emplace_back(row.data());
    }
    for (const char* quoted : {":eek:", ";_;", "my potions are too strong for you traveler"}) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), quoted), 1) << quoted;
    }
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
        auto r = s.play(fightVorn, "a\n\n", {0, row + 40, 0});
        EXPECT_NE(r.out.find(std::string(">>> \033[32m  ") + robotPhrases[row].data() +
                             " \033[0m  <<<\n\n"),
                  std::string::npos)
            << row;
    }
}

struct Scenario {
    const char* label;
    Scene fight;
    int wepDam;
    const char* input;
    std::vector<int> rolls;
};

void PrintTo(const Scenario& r, std::ostream* os) {
    *os << r.label;
}

class FightOutput : public testing::TestWithParam<Scenario> {};

TEST_P(FightOutput, FitsEightyColumns) {
    const Scenario& run = GetParam();
    Session s;
    s.g.health = 100;
    s.g.weapon = "Low Orbit Tech Ion Cannon";
    s.g.wepDam = run.wepDam;
    auto r = s.play(run.fight, run.input, run.rolls);
    EXPECT_EQ(r.ending, Ending::Returned);
    for (std::string l : linesOf(r.out)) {
        // On a terminal the typed answer and its Enter end the elves' menu line.
        std::string_view prompt = "(F)lare! (";
        if (std::size_t at = l.find(prompt); at != std::string::npos) {
            l.erase(l.find("\033[0m", at) + 4);
        }
        EXPECT_LE(screenWidth(l), 80) << l;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Combat, FightOutput,
    testing::Values(Scenario{"Grull", fightGrull, 20, "\n", {2, 0}},
                    Scenario{"Weasel", fightWeasel, 20, "\n", {2, 0}},
                    Scenario{"Vorn", fightVorn, 20, "a\n\na\n\n", {0, 0, 4, 20}},
                    Scenario{"ZR", fightZR, 20, "a\n\nf\n\n", {20, 4, 4, 14}},
                    Scenario{"Mirrin",
                             fightMirrin,
                             20,
                             "f\n\nz\n\nf\n\na\n\na\n",
                             {19, 50, 4, 19, 50, 4, 20, 50, 4, 18}},
                    Scenario{"ModSquad", modFight, 12, "k\nv\nw\n", {0, 1, 1, 1, 1, 1, 0, 1, 1}},
                    Scenario{"Elves", fightElves, 20, "f\n5\n\nf\n1\n\n2\n\n", {9, 1, 1, 5, 1, 1}}),
    [](const auto& info) { return std::string(info.param.label); });

// A death draws the tombstone right after the last blow; where that blow's
// line has no line break, the stone's first line runs on from it.
struct FatalRun {
    const char* label;
    Scene fight;
    const char* input;
    std::vector<int> rolls;
};

void PrintTo(const FatalRun& r, std::ostream* os) {
    *os << r.label;
}

class FatalOutput : public testing::TestWithParam<FatalRun> {};

TEST_P(FatalOutput, FitsEightyColumnsUpToTheTombstone) {
    const FatalRun& run = GetParam();
    Session s;
    s.g.health = 1;
    s.g.name = std::string(19, 'N');
    s.g.weapon = "Low Orbit Tech Ion Cannon";
    s.g.wepDam = 20;
    s.echoInput();  // the typed answers end the menu lines they were typed on
    auto r = s.play(run.fight, run.input, run.rolls);
    EXPECT_EQ(r.ending, Ending::Death);
    for (const std::string& l : linesOf(r.out)) EXPECT_LE(screenWidth(l), 80) << l;
}

INSTANTIATE_TEST_SUITE_P(Combat, FatalOutput,
                         testing::Values(FatalRun{"Grull", fightGrull, "\n\n", {2, 0}},
                                         FatalRun{"Weasel", fightWeasel, "\n\n", {2, 0}},
                                         FatalRun{"Vorn", fightVorn, "a\n\na\n\n", {0, 0, 4, 0}},
                                         FatalRun{"ZR", fightZR, "a\n\n", {0, 3, 4}},
                                         FatalRun{"MirrinBan", fightMirrin, "a\n\n", {0, 4}},
                                         FatalRun{"Mirrin", fightMirrin, "a\n\n", {0, 99, 4}},
                                         FatalRun{"ModSquad", modFight, "k\n\n", {0, 1, 1}},
                                         FatalRun{"Elves", fightElves, "1\n\n", {0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
