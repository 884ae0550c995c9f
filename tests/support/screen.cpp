#include "support/screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/status.h"
#include "support/harness.h"

namespace kov::test {

std::vector<std::string> screenRows(std::string_view out) {
    const std::string text = plain(out);
    std::vector<std::string> rows(1);
    for (char c : text) {
        if (c == '\n') {
            rows.emplace_back();
        } else if (c == '\t') {
            rows.back().append(8 - rows.back().size() % 8, ' ');
        } else {
            rows.back().push_back(c);
        }
    }
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.what; }

std::vector<std::string> widestNameRows(const WidthCase& c) {
    Session s;
    s.g.name = std::string(19, 'W');
    s.g.likes = c.likes;
    s.g.health = c.health;
    s.g.wepDam = c.wepDam;
    s.echoInput();
    auto r = s.play(c.scene, c.input, c.dice);
    EXPECT_EQ(r.ending, Ending::Returned) << c.what;
    return screenRows(r.out);
}

int screenWidth(std::string_view out) {
    int widest = 0;
    for (const std::string& row : screenRows(out)) widest = std::max(widest, screenColumns(row));
    return widest;
}

std::string shapeAfterBanner(const std::string& out, std::string_view until,
                             std::initializer_list<Art> arts) {
    const std::string bannerEnd = std::string(74, '-') + "\n\n\n\033[0m";
    std::size_t from = out.find(bannerEnd);
    if (from == std::string::npos) return "no banner";
    from += bannerEnd.size();
    std::size_t to = until.empty() ? out.size() : out.find(until, from);
    if (to == std::string::npos) return "no end mark";
    std::string seg = out.substr(from, to - from);
    for (Art art : arts) {
        std::string block;
        for (auto l : art) block.append(l).append("\n");
        for (std::size_t at; (at = seg.find(block)) != std::string::npos;)
            seg.replace(at, block.size(), "#\n");
    }
    seg = plain(seg);
    std::string shape;
    int run = 0;
    auto endRun = [&] {
        if (run) shape += std::to_string(run);
        run = 0;
    };
    for (std::size_t start = 0; start < seg.size();) {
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
    endRun();
    return shape;
}

}  // namespace kov::test
