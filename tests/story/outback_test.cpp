// Pages 12 to 15: Fennick, the taco truck, the couch and the robot's shack.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "art/colours.h"
#include "art/second_half.h"
#include "core/status.h"
#include "story/pages.h"
#include "support/harness.h"
#include "support/screen.h"
#include "support/texts.h"

using namespace kov;
using namespace kov::test;

namespace {

// --- Page 12: the companion ---------------------------------------------

TEST(Page12, RefusalEndsThePageWithoutAPauseOrAChange) {
    Session s;
    // The answer is the whole input. A pause after it would find nothing to read and end the play
    // in EndOfInput, so Returned shows there is none.
    auto r = s.play(page12, "n\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(count(r.out, kTitle), 1u);
    // The first row stands for the whole drawing, so counting it counts how often Fennick was
    // drawn.
    EXPECT_EQ(count(r.out, companionArt[0]), 1u);
    EXPECT_EQ(count(r.out, KOV_YELLOW "Have a drink with Fennick? (y/n)" KOV_RESET "\n"), 1u);
    EXPECT_EQ(count(r.out, "Press Enter"), 0u);
    EXPECT_EQ(s.g.health, 20);
    EXPECT_EQ(s.g.maxHealth, 20);
    EXPECT_EQ(s.g.likes, 0);
}

TEST(Page12, AcceptingLeadsIntoTheDrinkAndItsRefusal) {
    Session s;
    // y: drink; n: no raid (Fennick's beating); Enter: the episode's pause.
    auto r = s.play(page12, "Yep\nn\n\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    // Both values start at 20, and the loss lowers current health along with the maximum.
    EXPECT_EQ(s.g.maxHealth, 18);
    EXPECT_EQ(s.g.health, 18);
    EXPECT_EQ(count(r.out, "PERMANENT LOSS OF 2 MAXIMUM HEALTH"), 1u);
    // The page's own banner and the episode's.
    EXPECT_EQ(count(r.out, kTitle), 2u);
}

TEST(Page12, TheRaidPaysTenLikesAfterTheElves) {
    Session s;
    s.g.wepDam = 25;  // every blow fells an elf
    // y, y, the raid's pause; first elf and pause; second elf and pause; the closing pause.
    auto r = s.play(page12, "y\ny\n\n1\n\n2\n\n\n", {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 10);
    EXPECT_EQ(s.g.health, 17);  // only the second elf got a blow in
    EXPECT_EQ(s.g.fTags, 0);
}

// --- Page 13: the taco truck --------------------------------------------

struct TruckCase {
    // The label is what PrintTo shows when a case fails, so it should say what the case is about.
    const char* what;
    int likes, health, maxHealth;
    std::string answers;  // after the Enter at the pause
    // The state expected once the player has left the truck.
    int wantLikes, wantHealth, wantMax;
    // How often each of the four replies must appear, which tells a refused purchase from one that
    // never happened.
    int wantTacoLines, wantNoLikes, wantNotEnough, wantSalsa;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TruckCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const TruckCase& c, std::ostream* os) {
    *os << c.what;
}

class TacoTruck : public ::testing::TestWithParam<TruckCase> {};

TEST_P(TacoTruck, SellsWhatTheLikesPayFor) {
    const TruckCase& c = GetParam();
    Session s;
    s.g.likes = c.likes;
    s.g.health = c.health;
    s.g.maxHealth = c.maxHealth;
    // The leading line break answers the pause that comes before the first sign. The answers end
    // with d, the key that leaves the truck, because other keys lead back to the menu.
    auto r = s.play(page13, "\n" + c.answers);
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, c.wantLikes);
    EXPECT_EQ(s.g.health, c.wantHealth);
    EXPECT_EQ(s.g.maxHealth, c.wantMax);
    // The line promises +2 even when health does not move: at 20 of 20 the taco is paid for and
    // announced, but health stays 20.
    EXPECT_EQ(count(r.out, "\nYou buy a taco for 1 Like! Mmmm... tasty! " KOV_MAGENTA
                           "HEALTH +2!" KOV_RESET "\n"),
              static_cast<std::size_t>(c.wantTacoLines));
    // This is the reply to a taco with 0 likes. Asking for salsa with too few likes, even with 0,
    // gets the other reply, so the "broke" case sees one of each.
    EXPECT_EQ(count(r.out,
                    "\nMondo leans out the window and spits on you \"You dont have any "
                    "likes!\"\n"),
              static_cast<std::size_t>(c.wantNoLikes));
    EXPECT_EQ(count(r.out,
                    "\nMondo leans out the window and spits on you \"You dont have "
                    "enough likes!\"\n"),
              static_cast<std::size_t>(c.wantNotEnough));
    // The match stops at the colour code, so it covers the purchase line and the start of the
    // coloured text but not its words.
    EXPECT_EQ(
        count(r.out, "\nYou buy a taco with Mondo's Famous Salsa for 10 Likes!\n" KOV_MAGENTA),
        static_cast<std::size_t>(c.wantSalsa));
}

// A taco costs 1 like and adds 2 health only if health was below the maximum beforehand, with no
// cap: 19 becomes 21, but 20 and 23 stay. Salsa costs 10 and raises both health and maximum by 4,
// so -3 of 20 becomes 1 of 24. The spree starts with 13 likes and 10 health: salsa leaves 3 likes
// and 14 of 24, three tacos bring 0 likes and 20, and the fourth is refused. A line of 25 t's is
// too long for one answer and spills into a second, which buys two tacos.
const TruckCase kTrucks[] = {
    {"broke", 0, 10, 20, "t\na\nd\n", 0, 10, 20, 0, 1, 1, 0},
    {"one like buys a taco", 1, 10, 20, "t\nt\nD\n", 0, 12, 20, 1, 1, 0, 0},
    {"taco at full health", 5, 20, 20, "t\nd\n", 4, 20, 20, 1, 0, 0, 0},
    {"taco one below full", 5, 19, 20, "T\nd\n", 4, 21, 20, 1, 0, 0, 0},
    {"taco above full", 5, 23, 20, "t\nd\n", 4, 23, 20, 1, 0, 0, 0},
    {"nine likes, no salsa", 9, 10, 20, "a\nd\n", 9, 10, 20, 0, 0, 1, 0},
    {"ten likes, salsa", 10, 20, 20, "A\nd\n", 0, 24, 24, 0, 0, 0, 1},
    {"salsa whatever the health", 12, -3, 20, "a\nd\n", 2, 1, 24, 0, 0, 0, 1},
    {"a word counts by its first letter", 3, 10, 20, "tacos please\nd\n", 2, 12, 20, 1, 0, 0, 0},
    {"25 t's are two answers", 5, 10, 20, std::string(25, 't') + "\nd\n", 3, 14, 20, 2, 0, 0, 0},
    {"shopping spree", 13, 10, 20, "a\nt\nt\nt\nt\nd\n", 0, 20, 24, 3, 1, 0, 1}};

INSTANTIATE_TEST_SUITE_P(Page13, TacoTruck, ::testing::ValuesIn(kTrucks), ByWhat());

TEST(Page13, EachPassRedrawsSignStatusAndMenuWithTheNewValues) {
    Session s;
    s.g.likes = 1;
    s.g.health = 10;
    auto r = s.play(page13, "\nt\nd\n");
    // Greeting, status and menu form one string, so this also pins their order and the colour
    // changes between them. The second pass must show the taco's effect: 12 health and no likes
    // left.
    const std::string pass1 =
        "Tacos, amigo?\"\n" KOV_CYAN
        "Health: 10/20  Likes: 1  Weapon: Weak Little Fists  Damage: 1\n"
        "--------------------------------------------------------------------------" KOV_RESET
        "\n" KOV_YELLOW
        "The menu on the side of the truck reads:\n\n"
        "(T)acos - 1 Like each\n"
        "(A)dd Mondo's Famous Salsa to your tacos - 10 Likes\n";
    EXPECT_EQ(count(r.out, pass1), 1u);
    EXPECT_EQ(count(r.out, "Health: 12/20  Likes: 0  Weapon: Weak Little Fists  Damage: 1\n"), 1u);
    // Three line breaks, the sign, an empty line and three more before the cook.
    const std::string framed = "\n\n\n" + joined(tacoSignArt) + "\n\n\n\n";
    EXPECT_EQ(count(r.out, framed), 2u);
}

// --- Page 14: the couch -------------------------------------------------

struct CouchCase {
    int health, want;
};

void PrintTo(const CouchCase& c, std::ostream* os) {
    *os << "health " << c.health;
}

class Couch : public ::testing::TestWithParam<CouchCase> {};

// Integer division truncates toward zero, so 9 becomes 4 and -3 becomes -1, where rounding down
// would give -2. From 1 the result is 0, and the page still carries on to the healing offer.
TEST_P(Couch, HalvesHealthByTruncationWithoutADeathCheck) {
    Session s;
    s.g.health = GetParam().health;
    // y, the pause, then no to the healing offer.
    auto r = s.play(page14, "y\n\nn\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.health, GetParam().want);
    EXPECT_EQ(count(r.out, KOV_RED
                    "THE SOFA KING DRUGGED YOU! HALF OF YOUR HEALTH IS GONE!" KOV_RESET "\n"),
              1u);
    EXPECT_EQ(count(r.out, kHereLies), 0u);
    // The healing offer counts from the halved health.
    EXPECT_EQ(count(r.out, "Health: " + std::to_string(GetParam().want) + "/20 Likes: 0\n"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Page14, Couch,
                         ::testing::Values(CouchCase{10, 5}, CouchCase{9, 4}, CouchCase{1, 0},
                                           CouchCase{0, 0}, CouchCase{-3, -1}));

TEST(Page14, TheDruggingStoryIsTenLinesInThreeParagraphs) {
    Session s;
    auto r = s.play(page14, "y\n\nn\n");
    const std::string question =
        KOV_YELLOW "Hang out on the Sofa King's couch? (y/n)" KOV_RESET "\n";
    // The search gives the start of the question, so its length is added to begin the slice at the
    // story's first character. The slice ends where the red line starts.
    std::size_t from = r.out.find(question) + question.size();
    std::size_t to = r.out.find(KOV_RED "THE SOFA KING");
    std::string story = r.out.substr(from, to - from);
    // Ten lines end in ten line breaks, and the empty line after each of the three paragraphs adds
    // three more.
    EXPECT_EQ(count(story, "\n"), 13u);
    EXPECT_EQ(count(story, "\n\n"), 3u);
    EXPECT_EQ(story.substr(story.size() - 2), "\n\n");
}

TEST(Page14, RefusalChangesNothingAndFullHealthGetsNoOffer) {
    Session s;
    // Only the N of "No way" counts. Health is at its maximum, so the second line break meets a
    // plain closing pause and not the healing question.
    auto r = s.play(page14, "No way\n\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.health, 20);
    EXPECT_EQ(count(r.out, "Dave sadly hugs a cushion."), 1u);
    EXPECT_EQ(count(r.out, kHealOffer), 0u);
}

// --- Page 15: the shack -------------------------------------------------

TEST(Page15, NoIsAOneWordTauntAndTheEnd) {
    Session s;
    auto r = s.play(page15, "n\n");
    EXPECT_EQ(r.ending, Ending::Returned);
    // The question continues the line of the narration, and the taunt is the last thing printed,
    // so the page ends without a pause.
    const std::string tail = "sign over the door that reads: SHOUTBOX. " KOV_YELLOW
                             "Do you enter? (y/n)" KOV_RESET "\n\nLurker.\n";
    // The sizes are unsigned: with an output shorter than tail, the subtraction below would wrap
    // to a huge number and substr would throw. The ASSERT stops the test before that.
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
}

TEST(Page15, EnteringMeetsTheRobotAndItsDuel) {
    Session s;
    s.g.wepDam = 30;  // one blow destroys the robot
    // y, the pause, attack, the victory pause.
    auto r = s.play(page15, "y\n\na\n\n", {0});
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 30);
    EXPECT_EQ(s.g.fTags, 0);
    const std::string lead = "\n" KOV_RESET "\nThe Robot attacks you!\n" KOV_YELLOW
                             "\n\nPress Enter to continue...\n\n" KOV_RESET;
    EXPECT_EQ(count(r.out, lead), 1u);
    // These two checks fix the order: the robot buzzes, the attack is announced with its pause,
    // and only then does the duel show the robot's life.
    EXPECT_LT(r.out.find("BZZZT!"), r.out.find(lead));
    EXPECT_LT(r.out.find(lead), r.out.find("VORN's LIFE: 30"));
}

// --- Line counts and screen width --------------------------------------

// A play and the shape of what its page prints before `until`.
struct Layout {
    ScreenCase play;
    // Measuring stops where this text begins, so it has to be something the page prints just after
    // the part of interest.
    const char* until;
    // A digit is a run of that many text lines, a dash an empty line and # a drawing. "5-#2-"
    // reads as five lines, an empty one, the drawing, two lines and an empty one.
    const char* shape;
};

// The label sits in the nested play, so it is taken from there.
void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.play.what;
}

class OutbackLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(OutbackLayout, KeepsItsLineCounts) {
    const Layout& c = GetParam();
    Session s;
    auto r = playCase(s, c.play);
    EXPECT_EQ(r.ending, Ending::Returned);
    // The two drawings are passed in so that their rows count as one # and not as text. The
    // truck's measure stops at the pause, before its sign, so that art is not needed.
    EXPECT_EQ(shapeAfterBanner(r.out, c.until, {companionArt, couchArt}), c.shape);
}

const Layout kLayouts[] = {
    // Narration 5, empty, Fennick, his greeting 2, empty, then the question.
    {{"fennick", page12, 0, 20, 1, "n\n", {}}, KOV_YELLOW "Have a drink", "5-#2-"},
    // Narration 8, then the pause.
    {{"truck", page13, 0, 20, 1, "\nd\n", {}}, KOV_YELLOW "\n\nPress Enter", "8"},
    // Narration 3, empty, the couch and its empty line, then the question.
    {{"couch", page14, 0, 20, 1, "n\n\n", {}}, KOV_YELLOW "Hang out", "3-#-"},
    // Narration 2 and the question line, the room 3, empty; the robot
    // says 1, empty, you ask 1, empty, it says 1, empty, empty, buzzes 1,
    // two empty lines, then the attack.
    {{"shack", page15, 0, 20, 30, "y\n\na\n\n", {0}}, "The Robot attacks you!", "6-1-1-1--1--"},
};

// GoogleTest accepts only letters, digits and underscores in these names, and the lambda passes
// the label on unchanged. Labels in kLayouts must keep to that and be unique.
INSTANTIATE_TEST_SUITE_P(Pages12To15, OutbackLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.play.what); });

// The plays are chosen to bring up many different replies, wrong keys among them. In
// "truck_every_reply" 11 likes pay for a taco and then for salsa, which leaves 0; x redraws, and
// the next t and A draw the two different refusals before d leaves.
const ScreenCase kWidths[] = {
    {"fennick_refused", page12, 0, 20, 1, "x\nn\n", {}},
    {"fennick_no_raid", page12, 0, 20, 1, "y\nq\nn\n\n", {}},
    {"fennick_raid", page12, 0, 20, 25, "y\ny\n\n1\n\n2\n\n\n", {0, 0, 0, 0, 0, 0}},
    {"truck_every_reply", page13, 11, 10, 1, "\nt\na\nx\nt\nA\nd\n", {}},
    {"couch_drugged", page14, 0, 20, 1, "q\ny\n\nn\n", {}},
    {"couch_refused", page14, 0, 20, 1, "n\n\n", {}},
    {"shack_refused", page15, 0, 20, 1, "x\nn\n", {}},
    {"shack_robot", page15, 0, 20, 30, "y\n\na\n\n", {0}},
};

// A fixture of its own, because a parameterised fixture is tied to one parameter type and
// OutbackLayout takes Layout.
class OutbackWidth : public ::testing::TestWithParam<ScreenCase> {};

// Every line, typed answers echoed where they were typed, fits 80 columns.
TEST_P(OutbackWidth, EveryLineFitsTheScreen) {
    EXPECT_TRUE(fitScreen(widestNameRows(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Pages12To15, OutbackWidth, ::testing::ValuesIn(kWidths), ByWhat());

}  // namespace
