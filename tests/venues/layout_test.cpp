// Every line the venues print fits an 80-column terminal, on every path, and
// every scene keeps its line counts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "art/colours.h"
#include "core/menu.h"
#include "support/harness.h"
#include "support/screen.h"
#include "venues/venues.h"

using namespace kov;
using namespace kov::test;

namespace {

const ScreenCase kPaths[] = {
    {"tavernBuyThenBroke", visitTavern, 3, 20, 1, "b\n\nb\n\n", {}},
    {"tavernWrongKey", visitTavern, 0, 20, 1, "x\nl\n", {}},
    {"curioBuy", visitCurio, 10, 20, 1, "p\n\n", {}},
    {"curioBrokeWrongKey", visitCurio, 0, 20, 1, "p\n\nx\nl\n", {}},
    {"alleyTonic", visitAlley, 0, 20, 1, "g\n\n", {}},
    {"alleyFavourPaths", visitAlley, 0, 20, 1, "j\ny\nj\nn\nj\nx\nx\nl\n", {}},
    {"alleyFavourPaid", visitAlley, 1, 20, 1, "j\ny\n\n", {}},
    {"hubFirst", oxbTavern, 0, 20, 1, "x\nl\n", {}},
    {"hubReturn", oxbTavern2, 0, 20, 1, "x\nl\n", {}},
    {"poolWin", oxbPool, 5, 20, 1, "x\ny\n\n", {0}},
    {"poolLose", oxbPool, 5, 20, 1, "y\n\n", {50}},
    {"poolBroke", oxbPool, 0, 20, 1, "y\n", {}},
    {"poolNo", oxbPool, 0, 20, 1, "n\n", {}},
    {"danceYes", oxbDance, 5, 20, 1, "x\ny\n\n", {}},
    {"danceBroke", oxbDance, 0, 20, 1, "y\n\n\n", {}},
    {"danceNo", oxbDance, 0, 20, 1, "n\n\n", {}},
    {"wizardFavour", oxbWizard, 0, 20, 1, "x\nb\ns\n\n", {}},
    {"wizardWand", oxbWizard, 30, 20, 1, "b\n\n", {}},
    {"wizardMonologue", oxbWizard, 0, 20, 1, "d\n\n", {}},
    {"wizardSoul", oxbWizard, 0, 20, 1, "e\n\n", {}},
    {"barBuy", oxbBar, 10, 20, 1, "y\n\n", {}},
    {"barBroke", oxbBar, 0, 20, 1, "y\n\n", {}},
    {"barNo", oxbBar, 0, 20, 1, "n\n\n", {}},
    {"quizRight", modChal, 0, 20, 1, "mirrin\n\nstudent loans\n\nyes\n\n", {}},
    {"quizWrong", modChal, 0, 20, 1, "a\n\nb\n\nc\n\n", {}},
    {"fennickNo", drinkFennick, 0, 20, 1, "x\nn\n\n", {}},
};

class VenuePaths : public testing::TestWithParam<ScreenCase> {};

// Played with the longest name and the typed answers echoed.
TEST_P(VenuePaths, FitEightyColumns) {
    EXPECT_TRUE(fitScreen(widestNameRows(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Venues, VenuePaths, testing::ValuesIn(kPaths), ByWhat());

TEST(VenueTexts, WrongKeyReplyIsOneUncolouredLine) {
    EXPECT_EQ(std::string(oxbWrongKey).find('\n'), std::string::npos);
    EXPECT_EQ(std::string(oxbWrongKey).find('\033'), std::string::npos);
    EXPECT_LE(oxbWrongKey.size(), std::size_t{kScreenColumns});
    EXPECT_FALSE(oxbWrongKey.empty());
}

// The lines between two markers of a venue's output, counted.
std::size_t linesBetween(const std::string& out, const std::string& from, const std::string& to) {
    std::size_t a = out.find(from);
    std::size_t b = out.find(to, a);
    EXPECT_NE(a, std::string::npos) << from;
    EXPECT_NE(b, std::string::npos) << to;
    return count(out.substr(a, b - a), "\n");
}

TEST(VenueTexts, ScenesKeepTheirLineCounts) {
    const std::string bannerEnd = "\n\n" KOV_RESET;
    Session s;
    // Tavern: six lines, an empty one, two of the bartender, an empty one.
    auto tavern = s.play(visitTavern, "l\n").out;
    EXPECT_EQ(linesBetween(tavern, bannerEnd, KOV_YELLOW "(B)uy a drink"), 2u + 10u);
    // Shop: eight lines and an empty one.
    auto curio = s.play(visitCurio, "l\n").out;
    EXPECT_EQ(linesBetween(curio, bannerEnd, KOV_YELLOW "(P)urchase"), 2u + 9u);
    // Alley: 3 + 1 + 1 + 1 + 2 lines, then the menu's own empty line.
    auto alley = s.play(visitAlley, "l\n").out;
    EXPECT_EQ(linesBetween(alley, bannerEnd, KOV_YELLOW "(G)"), 2u + 8u + 1u);
    // Hub: six lines and an empty one.
    auto hub = s.play(oxbTavern, "l\n").out;
    EXPECT_EQ(linesBetween(hub, bannerEnd, KOV_YELLOW "What do you"), 2u + 7u);
    // Wizard: four lines, then the menu's empty line.
    auto wizard = s.play(oxbWizard, "l\n").out;
    EXPECT_EQ(linesBetween(wizard, bannerEnd, KOV_YELLOW "(S)"), 2u + 4u + 1u);
    // Bar: two lines, an empty one, two lines.
    auto bar = s.play(oxbBar, "n\n\n").out;
    EXPECT_EQ(linesBetween(bar, bannerEnd, KOV_YELLOW "Wanna buy one?"), 2u + 5u);
    // Dancer: two lines, an empty one, the offer, then the loop's empty line.
    auto dance = s.play(oxbDance, "n\n\n").out;
    EXPECT_EQ(linesBetween(dance, bannerEnd, KOV_YELLOW "Buy a dance"), 2u + 4u + 1u);
    // Pool: the greeting, the name, an empty line, two lines, an empty line.
    auto pool = s.play(oxbPool, "n\n").out;
    EXPECT_EQ(linesBetween(pool, bannerEnd, KOV_YELLOW "Play Pockley?"), 2u + 6u);
    // Fennick: 4 + 1 + 1 + 1 + 1 + 1 + 2 lines, then the loop's empty line.
    s.g.maxHealth = 20;
    auto fennick = s.play(drinkFennick, "n\n\n").out;
    EXPECT_EQ(linesBetween(fennick, bannerEnd, KOV_YELLOW "Go raid"), 2u + 11u + 1u);
}

}  // namespace
