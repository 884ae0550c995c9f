// What a wrong key does on each page that asks for one, side by side: some
// pages replay themselves whole, some redraw their menu, some only ask again,
// each with its own reply or none. Each row types wrong keys, then a right
// one, and counts what the page drew again and what it did not.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "art/colours.h"
#include "art/fighters.h"
#include "art/first_half.h"
#include "art/second_half.h"
#include "core/menu.h"
#include "story/pages.h"
#include "support/cases.h"
#include "support/harness.h"
#include "support/texts.h"

using namespace kov;
using namespace kov::test;

namespace {

struct WrongKeys {
    const char* what;
    Scene scene;
    int likes;
    const char* input;
    Ending ending;
    std::vector<Times> shows;
    int likesAfter;
    // Texts whose first showing comes before another's.
    std::vector<std::pair<std::string, std::string>> inOrder = {};
};

void PrintTo(const WrongKeys& c, std::ostream* os) {
    *os << c.what;
}

class PageWrongKeys : public testing::TestWithParam<WrongKeys> {};

TEST_P(PageWrongKeys, AreAnsweredAsThePageAnswersThem) {
    const WrongKeys& c = GetParam();
    Session s;
    s.g.likes = c.likes;
    const Result r = s.play(c.scene, c.input);
    ASSERT_EQ(r.ending, c.ending) << r.out;
    EXPECT_TRUE(showsTimes(r.out, c.shows));
    EXPECT_TRUE(showsInOrder(r.out, c.inOrder));
    EXPECT_EQ(s.g.likes, c.likesAfter);
}

const std::string kForkQuestion = KOV_YELLOW "Buy the Fork for 3 Likes? (y/n)" KOV_RESET;
const std::string kCannonQuestion = KOV_YELLOW "Buy the L.O.T.I.C. for 50 Likes? (y/n)" KOV_RESET;
const std::string kTroglodyte =
    "Y or N, you keyboard-mashing troglodyte. Two keys. You can do this.\n";

const WrongKeys kWrongKeys[] = {
    {"page 4 asks only the question again, with the scold",
     page4,
     5,
     "\n buy\ny\n\n",
     Ending::Returned,
     {{kForkQuestion, 3}, {kScold, 2}, {"hairiest man", 1}},
     2},
    {"page 5 replays itself whole, Grull and its menu too",
     page5,
     5,
     "x\n\n g\ng\n\n",
     Ending::Returned,
     {{kTitle, 4},
      {kScold, 3},
      {"G R U L L", 4},
      {std::string(caveCreatureArt[0]) + "\n", 4},
      {"GRULL WANT LIKES!", 4},
      {KOV_YELLOW "(G)ive it 5 Likes", 4}},
     0},
    {"page 6 repeats its menu silently",
     page6,
     0,
     "x\n\n w\nw\n\n",
     Ending::Returned,
     {{KOV_YELLOW "What do you want to do?\n", 4},
      {kTitle, 1},
      {kScold, 0},
      {std::string(ditchArt[0]) + "\n", 1}},
     0},
    // Enter alone is a wrong key; "kill" is k, and the duel then waits for
    // its first key. The weasel shows twice on the page, then in the duel.
    {"page 7 replays itself whole",
     page7,
     0,
     "\nkill\n",
     Ending::EndOfInput,
     {{kTitle, 2},
      {kScold, 1},
      {KOV_YELLOW "\nWhat do?\n\n", 2},
      {std::string(weaselArt[0]) + "\n", 3}},
     0},
    {"page 9 redraws the town without a pause",
     page9,
     0,
     "x\n\n (T)avern\nf\n\n",
     Ending::Returned,
     {{kTitle, 4}, {"That's not a store, genius.", 3}, {KOV_YELLOW "(T)avern\n", 4}, {kCaps, 0}},
     0},
    {"page 10 asks only its menu again",
     page10,
     0,
     "x\n\n beat\nR\n\nn\n",
     Ending::Returned,
     {{KOV_YELLOW "How do you react?\n", 4},
      {"Try again.\"\n", 3},
      {kTitle, 1},
      {std::string(modSquadBanner[1]), 1},
      {"too big for your britches", 1},
      {KOV_RED "HALF YOUR HEALTH AND HALF YOUR LIKES ARE GONE!" KOV_RESET "\n", 1}},
     0},
    {"page 12 asks only the question again",
     page12,
     0,
     "x\n\n yes\nN\n",
     Ending::Returned,
     {{"Have a drink with Fennick?", 4},
      {"ya drongo", 3},
      {std::string(companionArt[0]), 1},
      {kTitle, 1}},
     0},
    // The pause comes once, before the first sign.
    {"page 13 redraws its sign silently",
     page13,
     0,
     "\nx\n\nd\n",
     Ending::Returned,
     {{std::string(tacoSignArt[1]), 3}, {"Press Enter", 1}, {"Mondo leans out the window", 0}},
     0,
     {{"Press Enter", std::string(tacoSignArt[1])}}},
    {"page 14 redraws its couch and question",
     page14,
     0,
     "x\n\nn\n\n",
     Ending::Returned,
     {{std::string(couchArt[3]), 3},
      {"Hang out on the Sofa King's couch?", 3},
      {"keyboard-mashing troglodyte", 2},
      {kTitle, 1},
      {std::string(couchArt.back()) + "\n\n" KOV_YELLOW "Hang out", 3}},
     0},
    // The same jibe as the couch's.
    {"page 15 repeats its narration but not the banner",
     page15,
     0,
     "\nx\nN\n",
     Ending::Returned,
     {{kTitle, 1}, {"dilapidated shack", 3}, {kTroglodyte, 2}},
     0},
    {"page 16 answers with the tavern's jibe and shows the door again",
     page16,
     4,
     "\nx\n\ny\nl\n",
     Ending::Returned,
     {{std::string(oxbWrongKey) + "\n\n" + std::string(tavernArt[0]), 2},
      {"says OXBOW CHATS. " KOV_YELLOW "Do you enter? (y/n)" KOV_RESET "\n", 3}},
     4},
    {"page 19 scolds and asks again on the same line",
     page19,
     50,
     "q\ny\n",
     Ending::Returned,
     {{kCannonQuestion + std::string(scoldLine) + "\n" + kCannonQuestion + "\nYou bought", 1}},
     0},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageWrongKeys, testing::ValuesIn(kWrongKeys), ByWhat());

}  // namespace
