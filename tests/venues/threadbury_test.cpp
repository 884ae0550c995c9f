// The town's tavern, novelty shop and back alley.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "art/colours.h"
#include "support/harness.h"
#include "support/texts.h"
#include "venues/venues.h"

using namespace kov;
using namespace kov::test;

namespace {

// The first entry of the alley's menu. Counted beside the banner, it shows whether only the menu
// was repeated or the whole scene.
constexpr const char* kAlleyMenu = KOV_YELLOW "(G)";

// ---- The tavern -----------------------------------------------------------

struct TavernCase {
    // Used both to print the case and to name the test, so it must be unique and hold only
    // letters, digits or underscores.
    const char* what;
    int likes;
    // The whole script: each B needs a second Enter for the pause after it, while leaving needs
    // none.
    const char* input;
    int beers;   // beers sold
    int pauses;  // one per beer, one for the refusal
    // One for each time the tavern is drawn, the first included.
    int banners;
};

void PrintTo(const TavernCase& c, std::ostream* os) {
    *os << c.what;
}

class TavernVisit : public testing::TestWithParam<TavernCase> {};

TEST_P(TavernVisit, SellsBeersWhileTheLikesLast) {
    const TavernCase& c = GetParam();
    Session s;
    s.g.likes = c.likes;
    // Below the maximum, so the test can see that a beer adds 1 to both values and doesn't refill
    // the health.
    s.g.health = 12;
    s.g.maxHealth = 20;
    auto r = s.play(visitTavern, c.input);
    ASSERT_EQ(r.ending, Ending::Returned) << r.out;
    // For the case "three" this gives 10 - 9 = 1 Like, a maximum of 23 and health 15.
    EXPECT_EQ(s.g.likes, c.likes - 3 * c.beers);
    EXPECT_EQ(s.g.maxHealth, 20 + c.beers);
    EXPECT_EQ(s.g.health, 12 + c.beers);
    // count returns an unsigned number, so the signed fields are converted before they are
    // compared.
    EXPECT_EQ(count(r.out, "You buy a beer for 3 Likes"), static_cast<std::size_t>(c.beers));
    EXPECT_EQ(count(r.out, kPressEnter), static_cast<std::size_t>(c.pauses));
    EXPECT_EQ(count(r.out, kTitle), static_cast<std::size_t>(c.banners));
}

// The scripts show when a visit goes on: after a beer the tavern is drawn again, but a refusal
// ends the visit after its pause. So "exactly3" has two pauses and two banners, and needs no final
// L.
INSTANTIATE_TEST_SUITE_P(
    Tavern, TavernVisit,
    testing::Values(
        // 3 Likes buy one beer; the tavern comes back and the second B is refused.
        TavernCase{"exactly3", 3, "b\n\nB\n\n", 1, 2, 2},
        // 2 Likes: refused at once, one pause, the visit is over.
        TavernCase{"two", 2, "B\n\n", 0, 1, 1},
        // Three beers in a row, then leave without a pause.
        TavernCase{"three", 10, "b\n\nB\n\nb\n\nl\n", 3, 3, 4},
        TavernCase{"leave", 10, "L\n", 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Tavern, BeerLinesComeBeforeThePause) {
    Session s;
    // The price of one beer, so the redrawn tavern must show 0 Likes next to the raised health.
    s.g.likes = 3;
    auto r = s.play(visitTavern, "b\n\nl\n");
    std::size_t beer =
        r.out.find("\nYou buy a beer for 3 Likes and chug it. WOW! Your maximum health\n");
    ASSERT_NE(beer, std::string::npos);
    // The first prompt in the output must come after the beer's text, so the player can read the
    // result before the pause.
    EXPECT_LT(beer, r.out.find(kPressEnter));
    // The tavern is shown again with the new values.
    EXPECT_NE(r.out.find("Health: 21/21  Likes: 0"), std::string::npos);
}

// What a venue prints between the player's answer and the pause, line by
// line: the beer's opening empty line is part of its quoted text; the
// refusals are two lines and no more.
struct ResultCase {
    const char* what;
    // The venue to play. Keeping it in the row lets one test body serve all three venues.
    Scene scene;
    int likes;
    const char* input;
    const char* askedBy;  // the last line of the question answered
    // Counted in line breaks, without those that belong to the pause.
    int lines;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.what;
}

class VenueResult : public testing::TestWithParam<ResultCase> {};

// Finds the first pause, goes back to the question that led to it, and counts the line breaks
// between the two.
TEST_P(VenueResult, TakesItsLinesBeforeThePause) {
    const ResultCase& c = GetParam();
    Session s;
    s.g.likes = c.likes;
    auto r = s.play(c.scene, c.input);
    ASSERT_EQ(r.ending, Ending::Returned) << r.out;
    std::size_t pause = r.out.find(kSpaced);
    ASSERT_NE(pause, std::string::npos);
    // Searching backwards from the pause picks the question nearest to it, even when the same text
    // was printed earlier.
    std::size_t asked = r.out.rfind(c.askedBy, pause);
    ASSERT_NE(asked, std::string::npos);
    // Starts on the line after the question, so the question's own line end is not counted.
    std::size_t from = r.out.find('\n', asked) + 1;
    std::string result = plain(r.out.substr(from, pause - from));
    EXPECT_EQ(count(result, "\n"), static_cast<std::size_t>(c.lines)) << result;
}

// The favour asks a second question, so its result starts after "(y/n)" and not after the menu.
// The scripts for "beer" and "noFlail" end with "l" because those venues come back after the
// pause.
INSTANTIATE_TEST_SUITE_P(
    Town, VenueResult,
    testing::Values(ResultCase{"beer", visitTavern, 3, "b\n\nl\n", "(L)eave", 3},
                    ResultCase{"noBeer", visitTavern, 2, "b\n\n", "(L)eave", 2},
                    ResultCase{"flail", visitCurio, 10, "p\n\n", "(L)eave", 1},
                    ResultCase{"noFlail", visitCurio, 9, "p\n\nl\n", "(L)eave", 2},
                    ResultCase{"favour", visitAlley, 1, "j\ny\n\n", "(y/n)", 2}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- The novelty shop -----------------------------------------------------

struct OwnedCase {
    const char* weapon;
    int wepDam;
    // Whether "ALREADY OWNED" should stand in front of the flail's entry.
    bool shown;
};

void PrintTo(const OwnedCase& c, std::ostream* os) {
    *os << c.weapon << "/" << c.wepDam;
}

class CurioOwned : public testing::TestWithParam<OwnedCase> {};

// The hint goes by damage alone, never by the weapon's name.
TEST_P(CurioOwned, AlreadyOwnedDependsOnDamageOnly) {
    const OwnedCase& c = GetParam();
    Session s;
    s.g.weapon = c.weapon;
    s.g.wepDam = c.wepDam;
    auto r = s.play(visitCurio, "l\n");
    // Turns the search into true or false and compares it with the expectation, so the same line
    // checks that the hint is present or absent, directly before the entry it belongs to.
    EXPECT_EQ(r.out.find("ALREADY OWNED" KOV_YELLOW "(P)urchase Floppy Dragon Flail\n") !=
                  std::string::npos,
              c.shown);
    EXPECT_EQ(count(r.out, "ALREADY OWNED"), c.shown ? 1u : 0u);
}

// The flail's damage is 4. Carrying the flail itself at damage 3 gives no hint, while a Fork at 4
// does, which separates the name from the number.
INSTANTIATE_TEST_SUITE_P(Curio, CurioOwned,
                         testing::Values(OwnedCase{"Broken Bottle", 3, false},
                                         OwnedCase{"Floppy Dragon Flail", 3, false},
                                         OwnedCase{"Fork", 4, true},
                                         OwnedCase{"Floppy Dragon Flail", 4, true},
                                         OwnedCase{"Pockstick(TM)", 6, true}));

// ---- The back alley -------------------------------------------------------

TEST(Alley, TonicKillsAtHealthOneBeforeThePause) {
    Session s;
    // The tonic takes 1 health, so this is the highest value at which it kills.
    s.g.health = 1;
    s.g.maxHealth = 20;
    s.g.likes = 4;
    auto r = s.play(visitAlley, "g\n\n");  // the tonic, then the tombstone's key
    ASSERT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(r.killer, "Too much dubious tonic");
    // The 2 Likes and the loss of maximum health still count when the tonic kills.
    EXPECT_EQ(s.g.likes, 6);
    EXPECT_EQ(s.g.health, 0);
    EXPECT_EQ(s.g.maxHealth, 19);
    // The tonic's lines, then the tombstone, and no pause at all.
    std::size_t lines = r.out.find(KOV_MAGENTA "\nMAXIMUM HEALTH DECREASED BY 1!\n");
    ASSERT_NE(lines, std::string::npos);
    // The tonic's lines must be printed before the tombstone, so the player sees what happened.
    EXPECT_LT(lines, r.out.find(kKilledBy));
    EXPECT_NE(r.out.find("Too much dubious tonic"), std::string::npos);
    EXPECT_EQ(count(r.out, kPressEnter), 0u);
}

TEST(Alley, TonicIsFreeAndEndsTheVisitAfterOnePause) {
    Session s;
    s.g.health = 8;
    s.g.maxHealth = 20;
    // With nothing to spend, the tonic still works and pays 2 Likes. It costs 1 health and 1
    // maximum health, which leaves 7 and 19.
    s.g.likes = 0;
    auto r = s.play(visitAlley, "G\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, 2);
    EXPECT_EQ(s.g.health, 7);
    EXPECT_EQ(s.g.maxHealth, 19);
    EXPECT_NE(r.out.find("\n.....................\n\n"), std::string::npos);
    EXPECT_EQ(count(r.out, kPressEnter), 1u);
}

// The favour adds 1 health without a cap, so 20 of 20 becomes 21 of 20. It costs 1 Like, here the
// last one.
TEST(Alley, FavourAtFullHealthGoesOneAboveTheMaximum) {
    Session s;
    s.g.health = 20;
    s.g.maxHealth = 20;
    s.g.likes = 1;
    auto r = s.play(visitAlley, "j\nY\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.health, 21);
    EXPECT_EQ(s.g.maxHealth, 20);
    EXPECT_EQ(s.g.likes, 0);
    EXPECT_NE(r.out.find(KOV_MAGENTA "YOU HAVE GAINED 1 HEALTH!" KOV_RESET "\n"),
              std::string::npos);
    EXPECT_EQ(count(r.out, kPressEnter), 1u);
}

struct FavourCase {
    const char* what;
    int likes;
    // Includes its own Enter. No second one follows, because these answers lead to no pause.
    const char* answer;  // the answer to the favour question
};

void PrintTo(const FavourCase& c, std::ostream* os) {
    *os << c.what;
}

class AlleyFavourKept : public testing::TestWithParam<FavourCase> {};

// A refused, declined or garbled favour changes nothing and brings back the
// menu alone, with no pause; the banner and scene are not shown again.
TEST_P(AlleyFavourKept, BackToTheMenu) {
    const FavourCase& c = GetParam();
    Session s;
    s.g.likes = c.likes;
    // Below the maximum, so a favour granted by mistake would show as 11.
    s.g.health = 10;
    // J opens the question, the case's answer returns to the menu, and "l" leaves from there.
    auto r = s.play(visitAlley, std::string("J\n") + c.answer + "l\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.likes, c.likes);
    EXPECT_EQ(s.g.health, 10);
    // The menu on arrival and the one after the favour question.
    EXPECT_EQ(count(r.out, kAlleyMenu), 2u);
    EXPECT_EQ(count(r.out, kTitle), 1u);
    EXPECT_EQ(count(r.out, kPressEnter), 0u);
}

// Only "broke" says yes, and it lacks the 1 Like. The other cases can pay, so it is their answer
// that stops the favour.
INSTANTIATE_TEST_SUITE_P(Alley, AlleyFavourKept,
                         testing::Values(FavourCase{"broke", 0, "y\n"},
                                         FavourCase{"declined", 5, "N\n"},
                                         FavourCase{"enterAlone", 5, "\n"},
                                         FavourCase{"otherKey", 5, "maybe\n"}),
                         [](const auto& info) { return std::string(info.param.what); });

// All three venues answer a stray key with the same line, and it is not the
// favour question's own replies.
TEST(TownVenues, ShareOneWrongKeyReply) {
    // One session plays the three venues in turn. Each script is a stray key and then leave, so no
    // values change between them.
    Session s;
    std::string tavern = plain(s.play(visitTavern, "x\nl\n").out);
    std::string curio = plain(s.play(visitCurio, "x\nl\n").out);
    std::string alley = plain(s.play(visitAlley, "x\nl\n").out);
    // The line printed right after the menu's last entry.
    auto replyAfter = [](const std::string& out, const std::string& lastEntry) {
        std::size_t at = out.find(lastEntry);
        // An EXPECT is needed here because ASSERT macros return without a value and cannot be used
        // in a lambda that returns a string.
        EXPECT_NE(at, std::string::npos);
        at += lastEntry.size();
        // The extra 2 takes in the reply's line break and the character after it. A reply of "Hm."
        // with an empty line below it gives 3 + 2 = 5 characters, "Hm.\n\n".
        return out.substr(at, out.find('\n', at) - at + 2);
    };
    std::string reply = replyAfter(alley, "(L)eave\n");
    EXPECT_EQ(reply.substr(reply.size() - 2), "\n\n");  // one empty line follows it
    // Two of the characters are the line breaks, so this asks for at least two characters of
    // actual text.
    EXPECT_GT(reply.size(), 3u);
    EXPECT_EQ(replyAfter(curio, "(L)eave\n"), reply);
    // Searches the whole tavern output. The line break in front makes sure the reply starts a line
    // of its own.
    EXPECT_NE(tavern.find("\n" + reply), std::string::npos);
}

}  // namespace
