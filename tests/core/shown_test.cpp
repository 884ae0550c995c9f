// Typed text shown inert: the table shared with the page's echo, and the
// promise behind it, that no terminal finds a control in what is shown.
#include "core/shown.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace kov;

namespace {

struct ShownCase {
    int line;  // in the table file
    std::string kind, typed, shown;
};

std::string unescape(const std::string& field) {
    std::string bytes;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 >= field.size()) {
            bytes += field[i];
        } else if (field[i + 1] == '\\') {
            bytes += '\\';
            ++i;
        } else if (field[i + 1] == 'x' && i + 3 < field.size()) {
            bytes += static_cast<char>(std::stoi(field.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            ADD_FAILURE() << "unknown escape in " << field;
        }
    }
    return bytes;
}

std::vector<ShownCase> readTable() {
    std::vector<ShownCase> cases;
    std::ifstream in(KOV_SHOWN_CASES);
    EXPECT_TRUE(in) << "cannot read " << KOV_SHOWN_CASES;
    std::string row;
    for (int line = 1; std::getline(in, row); ++line) {
        if (row.empty() || row[0] == '#') continue;
        const std::size_t a = row.find(" | ");
        const std::size_t b = a == std::string::npos ? a : row.find(" | ", a + 3);
        if (b == std::string::npos || row.find(" | ", b + 3) != std::string::npos) {
            ADD_FAILURE() << KOV_SHOWN_CASES << ":" << line << ": not KIND | TYPED | SHOWN";
            continue;
        }
        cases.push_back({line, row.substr(0, a), unescape(row.substr(a + 3, b - a - 3)),
                         unescape(row.substr(b + 3))});
    }
    return cases;
}

TEST(Shown, SpellsOutEveryControlInTheTable) {
    const std::vector<ShownCase> cases = readTable();
    ASSERT_FALSE(cases.empty());
    for (const ShownCase& c : cases) {
        EXPECT_TRUE(c.kind == "text" || c.kind == "bytes") << "line " << c.line;
        EXPECT_EQ(shown(c.typed), c.shown) << KOV_SHOWN_CASES << ":" << c.line;
    }
}

// The controls a terminal would find in `s`, decoding it as leniently as any:
// a lead byte with its continuation bytes, overlong forms and surrogates
// included, is one code point; any other byte stands for itself, as a
// terminal reading eight-bit codes takes it. TAB and the line break are no
// harm and not reported.
std::vector<unsigned> controlsIn(const std::string& s) {
    std::vector<unsigned> found;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b >= 0xF0 && b <= 0xF7 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        unsigned cp = b;
        int took = 1;
        if (n > 1 && b <= 0xF7 && i + static_cast<std::size_t>(n) <= s.size()) {
            unsigned v = b & (0x7Fu >> n);
            int k = 1;
            for (; k < n && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; ++k)
                v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            if (k == n) {
                cp = v;
                took = n;
            }
        }
        if ((cp < 0x20 && cp != '\t' && cp != '\n') || (cp >= 0x7F && cp <= 0x9F))
            found.push_back(cp);
        i += static_cast<std::size_t>(took);
    }
    return found;
}

TEST(Shown, LeavesNoControlInAnyShortText) {
    // Every text of one or two bytes, and of three starting with a lead of
    // three or four bytes (where overlong forms of the C1 controls hide).
    auto check = [](const std::string& typed) {
        const std::vector<unsigned> left = controlsIn(shown(typed));
        if (!left.empty()) {
            ADD_FAILURE() << testing::PrintToString(typed) << " shows control " << left[0];
            return false;
        }
        return true;
    };
    for (int a = 0; a < 256; ++a) {
        if (!check(std::string(1, static_cast<char>(a)))) return;
        for (int b = 0; b < 256; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            if (!check(two)) return;
            if (a < 0xE0) continue;
            for (int c = 0; c < 256; ++c)
                if (!check(two + static_cast<char>(c))) return;
        }
    }
}

TEST(Shown, ControlsOnlyInTheTypedTextWereFound) {
    // The lenient reading above does find them before they are shown.
    EXPECT_EQ(controlsIn("\x1b]0;x\x07"), (std::vector<unsigned>{0x1B, 0x07}));
    EXPECT_EQ(controlsIn("\xc2\x9b\xe0\x82\x9b\x9b"), (std::vector<unsigned>{0x9B, 0x9B, 0x9B}));
    EXPECT_EQ(controlsIn("Zo\xc3\xab\t\n\xc3\x9b"), std::vector<unsigned>{});
}

}  // namespace
