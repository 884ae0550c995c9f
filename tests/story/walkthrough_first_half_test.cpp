// The first half of the game played through, from the name to the promotion,
// and the width of everything pages 1 to 11 print.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "art/fighters.h"
#include "art/road.h"
#include "core/status.h"
#include "story/pages.h"
#include "story/sequence.h"
#include "support/harness.h"
#include "support/screen.h"

using namespace kov;
using namespace kov::test;

namespace {

// The start of playGame, cut after page 11.
void firstHalf(Game& g) {
    getName(g);
    stats(g);
    for (auto* page :
         {page1, page2, page3, page4, page5, page6, page7, page8, page9, page10, page11})
        page(g);
}

// The status lines of every banner printed, in order.
std::vector<std::string> bannerStatuses(const std::string& out) {
    std::vector<std::string> found;
    const std::string head = "*  KOV: QUEST FOR LIKES  *\n";
    for (auto at = out.find(head); at != std::string::npos; at = out.find(head, at + 1)) {
        auto from = out.find("Health: ", at);
        found.push_back(out.substr(from, out.find('\n', from) - from));
    }
    return found;
}

std::string status(int health, int maxHealth, int likes, const char* weapon, int dam) {
    return "Health: " + std::to_string(health) + "/" + std::to_string(maxHealth) +
           "  Likes: " + std::to_string(likes) + "  Weapon: " + weapon +
           "  Damage: " + std::to_string(dam);
}

TEST(FirstHalf, BuyEverythingFightTheBeastsAndRunFromTheMods) {
    Session s;
    std::string input =
        "Bob\n\n"             // the name and its pause
        "\n\n"                // page 1: two pauses
        "\n"                  // page 2
        "y\n\n"               // page 3: subscribe, 5 Likes
        "y\n\n"               // page 4: the Fork
        "k\n\n\n\n\n\nf\n\n"  // page 5: three turns, pause, Enter heals, full
        "g\n\n"               // page 6: the Broken Bottle
        "k\n\n\n\n\n\nn\n"    // page 7: four turns, pause, no healing
        "\n"                  // page 8
        "d\np\n\n\n"          // page 9: the Flail, its pause, the town's
        "f\n\n"               //   then out of town
        "n\nr\n\nn\n"         // page 10: no healing, run, no healing
        "\nn\n";              // page 11
    std::vector<int> dice;
    for (int i = 0; i < 3; ++i) dice.insert(dice.end(), {0, 2});  // Grull: 1 taken, 4 dealt
    for (int i = 0; i < 4; ++i) dice.insert(dice.end(), {0, 3});  // weasel: 1 taken, 6 dealt
    auto r = s.play(firstHalf, input, dice);
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(unread(s.con, s.in), "");

    const char* fists = "Weak Little Fists";
    std::vector<std::string> expected = {
        status(20, 20, 0, fists, 1),                   // after the name
        status(20, 20, 0, fists, 1),                   // page 2
        status(20, 20, 0, fists, 1),                   // page 3
        status(20, 20, 5, fists, 1),                   // page 4
        status(20, 20, 2, "Fork", 2),                  // page 5
        status(20, 20, 2, "Fork", 2),                  // Grull, turn 1
        status(19, 20, 2, "Fork", 2),                  // turn 2
        status(18, 20, 2, "Fork", 2),                  // turn 3
        status(20, 20, 11, "Fork", 2),                 // page 6: healed for 1 Like
        status(20, 20, 6, "Broken Bottle", 3),         // page 7
        status(16, 20, 21, "Broken Bottle", 3),        // page 8
        status(16, 20, 21, "Broken Bottle", 3),        // page 9
        status(16, 20, 21, "Broken Bottle", 3),        // the curio shop
        status(16, 20, 11, "Floppy Dragon Flail", 4),  // the town again
        status(16, 20, 11, "Floppy Dragon Flail", 4),  // page 10
        status(8, 20, 5, "Floppy Dragon Flail", 4),    // page 11: the Flare halved both
    };
    EXPECT_EQ(bannerStatuses(r.out), expected);

    EXPECT_EQ(s.g.name, "Bob");
    EXPECT_EQ(s.g.health, 28);
    EXPECT_EQ(s.g.maxHealth, 40);
    EXPECT_EQ(s.g.likes, 15);
    EXPECT_EQ(std::string(s.g.weapon), "Floppy Dragon Flail");
    EXPECT_EQ(s.g.wepDam, 4);
    EXPECT_EQ(s.g.fTags, 0);

    // The pictures along the way, each where its page puts it.
    auto at = [&](std::string_view what) { return r.out.find(what); };
    EXPECT_LT(at(monitorArt[0]), at("Bob! Are you STILL"));
    EXPECT_LT(at("Bob, Welcome to the land of KOV!"), at("CONGRATULATIONS YOU EARNED 5 LIKES!"));
    EXPECT_LT(at("G R U L L"), at(ditchArt[0]));
    EXPECT_LT(at(ditchArt[0]), at(weaselArt[0]));
    EXPECT_LT(at(weaselArt[0]), at(kittenArt[0]));
    EXPECT_LT(at(kittenArt[0]), at(townArt[0]));
    EXPECT_LT(at(townArt[0]), at(modSquadBanner[0]));
    EXPECT_LT(at(modSquadBanner[0]), at("Hello Bob! Good to see you alive and well!"));
    EXPECT_EQ(count(r.out, std::string(kittenArt[0]) + "\n"), 2u);
    EXPECT_TRUE(r.out.ends_with("10 LIKES JUST FOR BEING A MOD!\033[0m\n" +
                                std::string(pausePrompt(pauseSpaced)) +
                                "\033[36mHealth: 28/40 Likes: 15\n\033[0m"
                                "\033[33mDo you wish to heal before continuing? (y/n)\033[0m\n"));
}

TEST(FirstHalf, DyingToTheModsGrovelBuriesThePlayerUnderTheirName) {
    Session s;
    s.g.name = "Bob";
    s.g.health = 6;
    s.g.maxHealth = 6;
    auto r = s.play(page10, "grovel\n\n");
    ASSERT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(r.killer, "The Mod Squad");
    EXPECT_EQ(count(r.out, stoneRow("The Mod Squad", 26)), 1u);
    EXPECT_EQ(count(r.out, stoneRow("Bob", 28)), 1u);
}

TEST(FirstHalf, EveryLineThePagesPrintFitsInEightyColumns) {
    struct Case {
        Scene page;
        int likes;
        const char* input;
    } cases[] = {
        {page1, 0, "\n\n"},          {page2, 0, "\n"},
        {page3, 0, "x\ny\n\n"},      {page3, 0, "n\n\n"},
        {page4, 5, "x\ny\n\n"},      {page4, 5, "n\n\n"},
        {page4, 0, "y\n\n"},         {page5, 5, "t\n\nx\ng\n\nn\n"},
        {page6, 5, "x\ng\n\nn\n"},   {page6, 0, "g\ns\nx\ns\ns\n\nn\n"},
        {page6, 0, "s\nw\n\nn\n"},   {page7, 0, "x\ny\n\n"},
        {page7, 0, "r\n\nn\n"},      {page8, 0, "\n"},
        {page9, 0, "h\n\nx\nf\n\n"}, {page10, 0, "n\nx\ng\n\nn\n"},
        {page10, 0, "n\nr\n\nn\n"},  {page11, 0, "\nn\n"},
    };
    for (const auto& c : cases) {
        Session s;
        s.g.name = "Bartholomew Jonesey";  // as long as a name can be
        s.g.likes = c.likes;
        s.g.health = 19;
        auto r = s.play(c.page, c.input);
        ASSERT_EQ(r.ending, Ending::Returned) << c.input;
        // The player's typed line, echoed by the terminal, ends the (y/n) prompts.
        std::string shown = plain(r.out);
        for (auto at = shown.find("(y/n)"); at != std::string::npos; at = shown.find("(y/n)", at))
            shown.insert(at += 5, "\n");
        std::istringstream lines(shown);
        for (std::string line; std::getline(lines, line);) {
            // Two fixed texts run past the edge with a long name: the kitten's
            // greeting on page 11 and the drunk's thanks on page 6.
            if (line.find("I think it's time I promoted you to mod!") != std::string::npos ||
                line.find("yur a pretty cool guy") != std::string::npos)
                continue;
            EXPECT_LE(screenWidth(line), 80) << line;
        }
    }
}

}  // namespace
