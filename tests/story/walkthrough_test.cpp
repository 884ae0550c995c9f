// Whole games, from the name to the final score or the tombstone, played
// in-process with the scripted keys and dice of support/walkthroughs.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/status.h"
#include "story/sequence.h"
#include "support/harness.h"
#include "support/screen.h"
#include "support/walkthroughs.h"

using namespace kov;
using namespace kov::test;

namespace {

// --- Checks -------------------------------------------------------------

// Every modelled banner appears, in order.
void expectBanners(const Walk& w, const std::string& out) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < w.banners.size(); ++i) {
        std::size_t found = out.find(w.banners[i], at);
        ASSERT_NE(found, std::string::npos) << "banner " << i << ": " << w.banners[i];
        at = found + w.banners[i].size();
    }
}

// The promotions greet the player by name in one fixed sentence, which is
// wider than the screen whatever the name; nothing else may be.
bool fixedWideText(std::string_view row) {
    return row.starts_with(
        "Hello Bob! Good to see you alive and well! I think it's time I "
        "promoted you to ");
}

// The widest line of the game as the terminal shows it (typed lines echoed,
// colour codes dropped, tabs to 8 columns), apart from the fixed wide text.
int widestOnScreen(const Walk& w) {
    Session s;
    s.echoInput();
    int widest = 0;
    for (const std::string& row : screenRows(s.play(playGame, w.input, w.dice).out)) {
        if (!fixedWideText(row)) {
            EXPECT_LE(screenColumns(row), 80) << row;
            widest = std::max(widest, screenColumns(row));
        }
    }
    return widest;
}

// The stone's killer rows: the name with `before` spaces ahead of it,
// padded to the 27 columns between the bars.
std::string tombstoneFor(const std::string& killer, int before) {
    std::string row = "          |" + std::string(static_cast<std::size_t>(before), ' ') + killer;
    row.append(27 - before - killer.size(), ' ');
    return "          |        KILLED  BY         |\n"
           "          |                           |\n" +
           row + "|\n";
}

TEST(Walkthrough, AWinningGamePlaysEveryPageToTheFinalScore) {
    Walk w = winningGame();
    Session s;
    auto r = s.play(playGame, w.input, w.dice);
    ASSERT_EQ(r.ending, Ending::Returned)
        << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    expectBanners(w, r.out);
    EXPECT_EQ(s.g.likes, w.likes);
    EXPECT_EQ(s.g.health, w.health);
    EXPECT_EQ(s.g.maxHealth, w.maxHealth);
    EXPECT_EQ(s.g.fTags, w.fTags);
    EXPECT_EQ(std::string(s.g.weapon), "Low Orbit Tech Ion Cannon");
    EXPECT_EQ(count(r.out, "HERE  LIES"), 0u);
    // The milestones, in order.
    const char* milestones[] = {
        "CONGRATULATIONS YOU ARE NOW A MOD!",
        "Have a drink with Fennick? (y/n)",
        "(A)dd Mondo's Famous Salsa to your tacos - 10 Likes",
        "THE SOFA KING DRUGGED YOU!",
        "CONGRATULATIONS YOU KILLED VORN!",
        "Oh well.",
        "CONGRATULATIONS, YOU HAVE DEFEATED ZR!",
        "CONGRATULATIONS YOU ARE NOW ADMIN!",
        "You bought the L.O.T.I.C. for 50 Likes! ",
        "YOU ARE FIGHTING MirrinLion!",
        "FINAL SCORE:",
    };
    std::size_t at = 0;
    for (const char* m : milestones) {
        std::size_t found = r.out.find(m, at);
        ASSERT_NE(found, std::string::npos) << "out of order: " << m;
        at = found;
    }
    const std::string score = "        ******** FINAL SCORE: " + std::to_string(w.likes) +
                              " *********\n         *********************************\033[0m";
    EXPECT_EQ(count(r.out, score), 1u);
    const std::string quit = std::string(pausePrompt(pauseQuit));
    EXPECT_TRUE(r.out.ends_with(quit + quit));
    EXPECT_LE(widestOnScreen(w), 80);
}

struct DeathCase {
    const char* killer;
    int before;  // spaces before the killer's name on the stone
    void (*route)(Walk&);
    const char* lastWords;  // the last thing printed before the tombstone
};

class Walkthrough : public ::testing::TestWithParam<DeathCase> {};

TEST_P(Walkthrough, DeathEndsTheGameOnTheTombstone) {
    const DeathCase& c = GetParam();
    Walk w = deathGame(c.route);
    Session s;
    auto r = s.play(playGame, w.input, w.dice);
    ASSERT_EQ(r.ending, Ending::Death)
        << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    EXPECT_EQ(r.killer, c.killer);
    EXPECT_LE(s.g.health, 0);
    expectBanners(w, r.out);
    EXPECT_EQ(count(r.out, "HERE  LIES"), 1u);
    EXPECT_EQ(count(r.out, "          |            Bob            |\n"), 1u);
    EXPECT_EQ(count(r.out, tombstoneFor(c.killer, c.before)), 1u);
    EXPECT_LT(r.out.rfind(c.lastWords), r.out.find("HERE  LIES"));
    EXPECT_EQ(count(r.out, "FINAL SCORE"), 0u);
    EXPECT_LE(widestOnScreen(w), 80);
}

INSTANTIATE_TEST_SUITE_P(
    SecondHalf, Walkthrough,
    ::testing::Values(
        DeathCase{"A nasty little elf", 4, dieToTheElves, "ELF HITS YOU for 4 DAMAGE!"},
        DeathCase{"VORN7", 10, dieToVorn, "You hit Vorn with your Floppy Dragon Flail"},
        DeathCase{"ZR the sad admin", 5, dieToZR, ">Abuses admin<"},
        DeathCase{"MirrinLion", 8, dieToMirrin, "MIRRIN PERMABANS YOU!"}),
    [](const auto& info) {
        std::string n;
        for (const char* p = info.param.killer; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
        return n;
    });

}  // namespace
