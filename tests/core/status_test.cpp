// The status banner and the death check with its tombstone.
#include "core/status.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "art/colours.h"
#include "support/cases.h"
#include "support/harness.h"
#include "support/marks.h"
#include "support/screen.h"

using namespace kov;
using namespace kov::test;

namespace {

// Runs the status display and the death check on sessions with chosen values and compares what
// they print byte for byte. The status tests follow the game's values along two paths, into the
// printed line and into the mark that tells an observer where that line lies. The tombstone is
// tested from its parts upwards: screenColumns measures a text, stoneRow centres it between the
// bars, and checkDead draws the whole stone, waits for a key and ends the game. Tests build their
// own Session and change only the values they need, so the rest are its defaults, such as 20/20
// Health.
TEST(Stats, PrintsTheBannerExactly) {
    Session s;
    auto r = s.play(stats, "");
    EXPECT_EQ(r.out, KOV_CYAN
              "                   **************************\n"
              "                   *  KOV: QUEST FOR LIKES  *\n"
              "                   **************************\n"
              "\n"
              "Health: 20/20  Likes: 0  Weapon: Weak Little Fists  Damage: 1\n"
              "--------------------------------------------------------------------------\n"
              "\n\n" KOV_RESET);
}

// Health below zero, a maximum below the starting Health and negative Likes are all printed as
// they are.
TEST(Stats, ShowsNegativeValuesUnclamped) {
    Session s;
    s.g.health = -7;
    s.g.maxHealth = 3;
    s.g.likes = -2;
    s.g.weapon = "Fork";
    s.g.wepDam = 2;
    auto r = s.play(stats, "");
    EXPECT_NE(r.out.find("Health: -7/3  Likes: -2  Weapon: Fork  Damage: 2\n"), std::string::npos);
}

// Each look of the status line: its exact bytes, from a state with every
// value distinct, and its mark: the whole of those bytes, with the values.
struct LookCase {
    const char* what;
    StatusLook look;
    std::string bytes;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.what;
}

// kLooks builds its strings from these two rules at start-up, and objects in one file are
// initialised in the order they are defined, so the rules must stay above the table.
const std::string kRule74(74, '-');
const std::string kRule60(60, '-');

// The looks differ in details that are easily evened out by mistake. Both fights leave out the
// maximum, the fairy's line has one space before Likes where the others have two, and the elves'
// line sets no colour at its start. The reset comes after the last line breaks in the banner and
// the fairy's line, but before them in the rest.
const LookCase kLooks[] = {
    {"banner", StatusLook::banner,
     KOV_CYAN "                   **************************\n"
              "                   *  KOV: QUEST FOR LIKES  *\n"
              "                   **************************\n"
              "\n"
              "Health: -3/17  Likes: 9  Weapon: Fork  Damage: 2\n" +
         kRule74 + "\n\n\n" KOV_RESET},
    {"fight", StatusLook::fight,
     KOV_CYAN "\n\nHealth: -3  Likes: 9  Weapon: Fork  Damage: 2\n" + kRule60 + KOV_RESET "\n\n\n"},
    {"the elves' fight, already cyan", StatusLook::elves,
     "\n\nHealth: -3  Likes: 9  Weapon: Fork  Damage: 2\n" + kRule60 + KOV_RESET "\n\n\n"},
    {"taco truck", StatusLook::truck,
     KOV_CYAN "Health: -3/17  Likes: 9  Weapon: Fork  Damage: 2\n" + kRule74 + KOV_RESET "\n"},
    {"fairy", StatusLook::heal, KOV_CYAN "Health: -3/17 Likes: 9\n" KOV_RESET},
};

class Looks : public testing::TestWithParam<LookCase> {};

TEST_P(Looks, PrintTheirBytesAndMarkThemWithTheValues) {
    const LookCase& c = GetParam();
    Session s;
    s.g.health = -3;
    s.g.maxHealth = 17;
    s.g.likes = 9;
    // Equipping sets both the weapon's name and its damage, which the expected lines show as Fork
    // and 2.
    s.g.equip(Weapon::fork);
    MarkLog log;
    s.con.observe(&log);
    // Output already on the screen makes the mark's start differ from zero, so an offset counted
    // from the start of the status line would be noticed.
    s.con.text("before");
    // A static variable can be used in the lambda without a capture, which keeps the lambda
    // convertible to a plain function pointer. It is assigned on a line of its own because an
    // initialiser would run only once and keep the first case's look for all later ones.
    static StatusLook look;
    look = c.look;
    auto r = s.play([](Game& g) { statusLine(g, look); }, "");
    EXPECT_EQ(r.out, "before" + c.bytes);
    const auto marks = log.of(Mark::Kind::status);
    // Stops the test here if the count is wrong, since the lines below index the first mark.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].look, c.look);
    // "before" is 6 bytes long. The mark runs from there to the end of the output, so it takes in
    // the colour codes and the closing line breaks.
    EXPECT_EQ(marks[0].start, 6u);
    EXPECT_EQ(marks[0].end, r.out.size());
    const StatusValues& v = marks[0].values;
    EXPECT_EQ(v.health, -3);
    EXPECT_EQ(v.maxHealth, 17);
    EXPECT_EQ(v.likes, 9);
    EXPECT_STREQ(v.weapon, "Fork");
    EXPECT_EQ(v.wepDam, 2);
}

INSTANTIATE_TEST_SUITE_P(StatusLine, Looks, testing::ValuesIn(kLooks), ByWhat());

// The spaces expected on either side of a text; they are counted in screen columns, not bytes.
struct Centring {
    std::string text;
    int room;
    int before, after;
};

void PrintTo(const Centring& c, std::ostream* os) {
    *os << testing::PrintToString(c.text) << " in " << c.room;
}

class StoneRows : public testing::TestWithParam<Centring> {};

TEST_P(StoneRows, CentreBetweenTheBars) {
    const Centring& c = GetParam();
    std::string row = stoneRow(ShownText(c.text), c.room);
    std::string expect =
        "          |" + std::string(c.before, ' ') + c.text + std::string(c.after, ' ') + "|";
    EXPECT_EQ(row, expect);
}

// The left margin is (room - width) / 2, rounded down, and the right one fills up the 27 columns
// between the bars. "Grull" in 26 gets (26 - 5) / 2 = 10 before and 27 - 10 - 5 = 12 after. The
// room thus shifts the text but never changes the width of the stone, and a text of 26 in a room
// of 26 still has one space after it.
const Centring kCentrings[] = {{"", 28, 14, 13},
                               {"A", 28, 13, 13},
                               {"Jose", 28, 12, 11},
                               {"Alice", 28, 11, 11},
                               {std::string(18, 'n'), 28, 5, 4},
                               {std::string(19, 'n'), 28, 4, 4},
                               {"Bork", 26, 11, 12},
                               {"Grull", 26, 10, 12},
                               {"The Mod Squad", 26, 6, 8},
                               {std::string(26, 'k'), 26, 0, 1},
                               // Names beyond ASCII are centred by the columns they take.
                               {"Jos\xc3\xa9", 28, 12, 11},
                               {"Zo\xc3\xab", 28, 12, 12},
                               {"\xe5\xa4\xaa\xe9\x83\x8e", 28, 12, 11}};

INSTANTIATE_TEST_SUITE_P(Tombstone, StoneRows, testing::ValuesIn(kCentrings));

// n copies of a text.
std::string times(int n, std::string_view text) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

TEST(StoneRows, KeepTheBarsForATextWiderThanTheStone) {
    // A text shown wider than 27 columns (a name with its controls spelt out)
    // keeps the whole shown characters that fit: a wide one that would cross
    // the bar goes, and so does a control's spelling that would not fit whole.
    // The row is measured as a terminal draws it, tab stops included.
    const std::string wide = "\xe5\xa4\xaa";
    const std::string esc = "\x1b", c1 = "\xc2\x9b", ee = "\xc3\xab";
    const struct {
        std::string typed, row;
    } cases[] = {
        {std::string(27, 'n'), "          |" + std::string(27, 'n') + "|"},
        {std::string(28, 'n'), "          |" + std::string(27, 'n') + "|"},
        {std::string(76, 'n'), "          |" + std::string(27, 'n') + "|"},
        {times(14, wide), "          | " + times(13, wide) + "|"},
        {std::string(26, 'n') + ee + ee, "          |" + std::string(26, 'n') + ee + "|"},
        // A TAB would jump past the bar; the stone draws it as a space.
        {"Bo\tb", "          |            Bo b           |"},
        // Nineteen ESCs are 38 columns as ^[: thirteen fit, never half of one.
        {times(19, esc), "          | " + times(13, "^[") + "|"},
        // Nine C1 controls (U+009B) as M-^[, four columns each: six fit.
        {times(9, c1), "          |  " + times(6, "M-^[") + " |"},
        // The same control as a raw byte, one byte for four columns.
        {times(19, "\x9b"), "          |  " + times(6, "M-^[") + " |"},
        // A typed caret before the ESCs is a character of its own: it and
        // thirteen ^[ fill the stone, though "^^" reads as another control.
        {"^" + times(18, esc), "          |^" + times(13, "^[") + "|"},
        // After thirteen ^[ one whole ë fits, its two bytes together.
        {times(13, esc) + ee + ee + ee, "          |" + times(13, "^[") + ee + "|"},
        // A stray byte is one column.
        {times(13, esc) + "\xff\xff", "          |" + times(13, "^[") + "\xff|"},
    };
    for (const auto& c : cases) {
        const std::string row = stoneRow(ShownText(c.typed), 28);
        EXPECT_EQ(row, c.row) << testing::PrintToString(c.typed);
        EXPECT_EQ(screenWidth(row), 39) << testing::PrintToString(c.typed);
    }
}

TEST(ScreenColumns, CountsCharactersNotBytes) {
    EXPECT_EQ(screenColumns("Jose"), 4);
    EXPECT_EQ(screenColumns("Jos\xc3\xa9"), 4);
    EXPECT_EQ(screenColumns("e\xcc\x81"), 1);     // e and a combining accent
    EXPECT_EQ(screenColumns("\xe5\xa4\xaa"), 2);  // a wide character
    EXPECT_EQ(screenColumns("\xff\xc3"), 2);      // stray bytes: one column each
}

TEST(CharColumns, WideCharactersTakeTwoAndCombiningMarksNone) {
    const struct {
        char32_t cp;
        int columns;
    } cases[] = {{U'J', 1},      {U'\u00e9', 1}, {U'\u0301', 0},    {U'\u200b', 0},
                 {U'\u592a', 2}, {U'\uac00', 2}, {U'\U0001f600', 2}};
    for (const auto& c : cases)
        EXPECT_EQ(charColumns(c.cp), c.columns) << static_cast<unsigned>(c.cp);
}

TEST(CheckDead, ReturnsSilentlyWhileHealthIsPositive) {
    Session s;
    // The lowest Health that still counts as alive. A monster is set as well, to show that its
    // name alone does not bring up the tombstone.
    s.g.health = 1;
    s.g.monster = "Grull";
    auto r = s.play(checkDead, "");
    EXPECT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(r.out, "");
}

// No monster is set, and the stone must still be drawn at least as far as the heading above the
// killer's name.
TEST(CheckDead, UnsetKillerIsNeverRead) {
    Session s;
    s.g.health = 0;
    auto r = s.play(checkDead, "\n");
    EXPECT_EQ(r.ending, Ending::Death);
    EXPECT_NE(r.out.find("          |                           |\n          |        KILLED  BY"),
              std::string::npos);
}

class Deaths : public testing::TestWithParam<int> {};

TEST_P(Deaths, DrawTheTombstoneThenEndAfterOneKey) {
    Session s;
    s.g.health = GetParam();
    s.g.name = ShownText("Bob");
    s.g.monster = "Grull";
    s.in.feed("\n");
    auto r = s.play(checkDead, "");
    EXPECT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(r.killer, "Grull");
    EXPECT_EQ(unread(s.con, s.in), "");

    std::vector<std::string> lines = screenRows(r.out);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(r.out.rfind(KOV_BLUE, 0), 0u) << "blue from the first line";
    EXPECT_EQ(lines[0].find('|'), 24u) << "the cross's stem stands in column 25";
    EXPECT_EQ(lines[3].find('|'), 24u) << "the cross's foot sits in the ridge";
    for (int i = 4; i <= 8; ++i) {
        EXPECT_EQ(lines[i].find('/'), 15u - (i - 4)) << "line " << i + 1;
        EXPECT_EQ(lines[i].find('\\'), 33u + (i - 4)) << "line " << i + 1;
    }
    for (int i = 9; i <= 17; ++i) {
        EXPECT_EQ(lines[i].size(), 39u) << "line " << i + 1;
        EXPECT_EQ(lines[i].find('|'), 10u) << "line " << i + 1;
        EXPECT_EQ(lines[i].rfind('|'), 38u) << "line " << i + 1;
    }
    EXPECT_EQ(lines[9], "          |        HERE  LIES         |");
    EXPECT_EQ(lines[11], "          |            Bob            |");
    EXPECT_EQ(lines[13], "          |        KILLED  BY         |");
    EXPECT_EQ(lines[15], "          |          Grull            |");
    EXPECT_EQ(lines[18], "       ___|___________________________|___");
    EXPECT_EQ(lines[19].size(), 43u);
    EXPECT_EQ(lines[19].substr(0, 8), "      | ");
    EXPECT_EQ(lines[19].substr(41), " |");
    for (char ch : lines[19]) EXPECT_FALSE(ch >= 'a' && ch <= 'z') << "the epitaph is in capitals";
    EXPECT_EQ(lines[20], "______|___________________________________|_______ ");
    EXPECT_TRUE(r.out.ends_with("|_______ " KOV_RESET "\n"));
}

INSTANTIATE_TEST_SUITE_P(CheckDead, Deaths, testing::Values(0, -7, -100000));

TEST(CheckDead, FinalKeyTakesLeftOverInputWithoutWaiting) {
    Session s;
    s.g.health = 0;
    s.g.monster = "Grull";
    s.in.feed("x\n");
    s.con.waitKey(
        Question::pause("continue"));  // a pause earlier took the x and left the line break
    // Counted after the pause, because the pause itself had to read the line. From here on the
    // left-over line break must be enough for the final key.
    int readsBefore = s.in.reads;
    auto r = s.play(checkDead, "");
    EXPECT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(s.in.reads, readsBefore) << "no new line was waited for";
}

// Nothing is typed at all: input that ends at the final key must not turn the death into another
// kind of ending.
TEST(CheckDead, EndOfInputAtTheFinalKeyIsStillADeath) {
    Session s;
    s.g.health = -1;
    s.g.monster = "Grull";
    auto r = s.play(checkDead, "");
    EXPECT_EQ(r.ending, Ending::Death);
}

TEST(CheckDead, NameIsPrintedAsTyped) {
    Session s;
    s.g.health = 0;
    s.g.name = ShownText("%s%n 100%");
    s.g.monster = "Grull";
    auto r = s.play(checkDead, "\n");
    EXPECT_NE(r.out.find("|         %s%n 100%         |"), std::string::npos);
}

}  // namespace
