/*
 * Turns printed output into the rows a player would see and judges them. screenRows feeds
 * screenWidth and fitsScreen, while fitScreen excuses the rows that wideByDesign accepts.
 * widestNameRows plays a case through playCase with a 19-letter name and echoed input, and hands
 * back rows ready for such a check. shapeAfterBanner searches the raw bytes instead, because its
 * banner mark holds a colour code that plain would drop.
 */
#include "support/screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "art/colours.h"
#include "core/status.h"
#include "support/harness.h"

namespace kov::test {

std::vector<std::string> screenRows(std::string_view out) {
    const std::string text = plain(out);
    // Starts with one empty row, so rows.back() is valid from the first character on.
    std::vector<std::string> rows(1);
    for (char c : text) {
        if (c == '\n') {
            rows.emplace_back();
        } else if (c == '\t') {
            // Adds 1 to 8 spaces: 5 after "abc", a full 8 after eight letters.
            rows.back().append(8 - rows.back().size() % 8, ' ');
        } else {
            rows.back().push_back(c);
        }
    }
    // A final line break opens a row that holds nothing: "a\n" gives one row, "a\n\n" gives "a"
    // and an empty one, and empty output gives no rows.
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

int screenWidth(std::string_view out) {
    int widest = 0;
    for (const std::string& row : screenRows(out)) widest = std::max(widest, screenColumns(row));
    return widest;
}

namespace {

// A fixed sentence, around the player's name where it holds one: what comes
// before the name, what after.
struct AroundName {
    std::string_view before, after;
};

constexpr AroundName kWideByDesign[] = {
    // Mirrin's greeting at the promotions to mod and to admin.
    {"Hello ", "! Good to see you alive and well! I think it's time I promoted you to "},
    // The drunk's thanks for the Likes on page 6.
    {"\"Hey thanksh, ", ", yur a pretty cool guy. You should take thish.\""},
    // The shops' note on a weapon already in hand (81 columns, a fixed text).
    {"PROTIP: You already have an equal weapon but you can waste your money if you want", ""},
};

}  // namespace

bool wideByDesign(std::string_view row) {
    for (const AroundName& s : kWideByDesign) {
        // The search for the second part starts behind the first, so a name of any length may
        // stand between them. An empty second part is found at once, which leaves the prefix alone
        // to decide.
        if (row.starts_with(s.before) &&
            row.find(s.after, s.before.size()) != std::string_view::npos)
            return true;
    }
    return false;
}

testing::AssertionResult fitScreen(const std::vector<std::string>& rows) {
    // Collects every row that is too wide, so one failure lists them all.
    testing::AssertionResult wide = testing::AssertionFailure();
    bool fits = true;
    for (const std::string& row : rows) {
        int columns = screenColumns(row);
        if (columns > kScreenColumns && !wideByDesign(row)) {
            wide << "\n" << columns << " columns: [" << row << "]";
            fits = false;
        }
    }
    return fits ? testing::AssertionSuccess() : wide;
}

testing::AssertionResult fitsScreen(std::string_view out) {
    return fitScreen(screenRows(out));
}

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.what;
}

Result playCase(Session& s, const ScreenCase& c) {
    s.g.likes = c.likes;
    s.g.health = c.health;
    s.g.wepDam = c.wepDam;
    if (c.weapon) s.g.weapon = c.weapon;
    return s.play(c.scene, c.input, c.dice);
}

std::vector<std::string> widestNameRows(const ScreenCase& c, Ending ending) {
    Session s;
    s.g.name = ShownText(std::string(19, 'W'));
    s.echoInput();
    auto r = playCase(s, c);
    // EXPECT_EQ records a wrong ending but does not stop, so the rows are still returned.
    EXPECT_EQ(r.ending, ending) << c.what;
    return screenRows(r.out);
}

std::string joined(Art art) {
    std::string text;
    for (std::string_view l : art) text.append(l).append("\n");
    return text;
}

std::string shapeAfterBanner(const std::string& out, std::string_view until,
                             std::initializer_list<Art> arts) {
    const std::string bannerEnd = std::string(74, '-') + "\n\n\n" KOV_RESET;
    std::size_t from = out.find(bannerEnd);
    if (from == std::string::npos) return "no banner";
    from += bannerEnd.size();
    std::size_t to = until.empty() ? out.size() : out.find(until, from);
    if (to == std::string::npos) return "no end mark";
    std::string seg = out.substr(from, to - from);
    for (Art art : arts) {
        // Pictures shrink to a "#" row before plain runs, so they are compared byte for byte with
        // what was printed.
        const std::string block = joined(art);
        for (std::size_t at; (at = seg.find(block)) != std::string::npos;)
            seg.replace(at, block.size(), "#\n");
    }
    seg = plain(seg);
    std::string shape;
    int run = 0;
    // Writes the pending count, if there is one, so neighbouring empty rows give "--" with no zero
    // between.
    auto endRun = [&] {
        if (run) shape += std::to_string(run);
        run = 0;
    };
    for (std::size_t start = 0; start < seg.size();) {
        // Without a further line break, find gives npos and min turns it into the end of the text.
        std::size_t end = std::min(seg.find('\n', start), seg.size());
        std::string_view row(seg.data() + start, end - start);
        if (row.empty() || row == "#") {
            endRun();
            shape += row.empty() ? '-' : '#';
        } else {
            ++run;
        }
        start = end + 1;
    }
    // Text rows at the very end have no separator after them to write their count.
    endRun();
    return shape;
}

}  // namespace kov::test
