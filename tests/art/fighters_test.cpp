// The fighters' pictures: every line fits the screen and draws something.
#include "art/fighters.h"

#include <gtest/gtest.h>

#include <string_view>

#include "support/harness.h"
#include "support/screen.h"

using namespace kov;
using namespace kov::test;

namespace {

// Keeps each picture's name beside its lines, so that a failed check in the shared loop can say
// which of the five it was.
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
        std::size_t drawn = 0;
        for (std::string_view l : p.lines) {
            EXPECT_TRUE(fitsScreen(l)) << p.name;
            EXPECT_EQ(l.find("Art "), std::string_view::npos) << p.name << ": " << l;
            // A line of blanks and tabs alone draws nothing and is not counted, so drawn falls
            // short of the number of lines and the check after the loop fails.
            if (l.find_first_not_of(" \t") != std::string_view::npos) ++drawn;
        }
        EXPECT_EQ(drawn, p.lines.size()) << p.name << " has blank lines";
    }
}

TEST(FighterArt, TheRobotWearsItsName) {
    std::size_t labelled = 0;
    // The search goes line by line: a name split over two lines would count 0, and a second label
    // would make the sum 2.
    for (std::string_view l : robotArt) labelled += count(l, "VORNBOT7000");
    EXPECT_EQ(labelled, 1u);
}

}  // namespace
