#include "core/status.h"

#include <array>
#include <cstdint>

#include "core/utf8.h"

namespace kov {

void stats(Game& g) {
    Console& c = g.con;
    c.line("\033[36m                   **************************");
    c.line("                   *  KOV: QUEST FOR LIKES  *");
    c.line("                   **************************");
    c.line("");
    c.textf("Health: %i/%i  Likes: %i  Weapon: %s  Damage: %i\n", g.health, g.maxHealth, g.likes,
            g.weapon, g.wepDam);
    c.line("--------------------------------------------------------------------------");
    c.text("\n\n\033[0m");
}

namespace {

// Wide (two-column) ranges: CJK, Hangul, full-width forms and emoji.
bool isWide(char32_t cp) {
    static constexpr std::array<std::pair<char32_t, char32_t>, 10> wide{{
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F300, 0x1FAFF}, {0x20000, 0x3FFFD},
    }};
    for (auto [lo, hi] : wide)
        if (cp >= lo && cp <= hi) return true;
    return false;
}

bool isZeroWidth(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0xFE00 && cp <= 0xFE0F);
}

}  // namespace

int screenColumns(std::string_view s) {
    int columns = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int n = utf8::sequenceLength(b);
        bool whole = n > 0 && i + n <= s.size();
        for (int k = 1; whole && k < n; ++k)
            whole = utf8::isContinuation(static_cast<unsigned char>(s[i + k]));
        if (!whole || n == 1) {  // ASCII, or a stray byte: one column each
            ++columns;
            ++i;
            continue;
        }
        char32_t cp = b & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        columns += isZeroWidth(cp) ? 0 : isWide(cp) ? 2 : 1;
        i += static_cast<std::size_t>(n);
    }
    return columns;
}

std::string stoneRow(std::string_view text, int room) {
    int len = screenColumns(text);
    int before = (room - len) / 2;
    int after = 27 - len - before;
    if (before < 0) before = 0;
    if (after < 0) after = 0;
    std::string row = "          |";
    row.append(static_cast<std::size_t>(before), ' ');
    row.append(text);
    row.append(static_cast<std::size_t>(after), ' ');
    row.push_back('|');
    return row;
}

void checkDead(Game& g) {
    // Both rows are measured first, the killer name too, as the stone needs them.
    std::string nameRow = stoneRow(g.name.c_str(), 28);
    std::string killerRow = stoneRow(g.monster ? g.monster : "", 26);
    if (g.health > 0) return;

    Console& c = g.con;
    const std::string_view empty = "          |                           |";
    c.line("\033[34m                        |");
    c.line("                     ---+---");
    c.line("                        |");
    c.line("                ________|________");
    c.line("               /                 \\");
    c.line("              /                   \\");
    c.line("             /       R . I . P     \\");
    c.line("            /                       \\");
    c.line("           /                         \\");
    c.line("          |        HERE  LIES         |");
    c.line(empty);
    c.line(nameRow);
    c.line(empty);
    c.line("          |        KILLED  BY         |");
    c.line(empty);
    c.line(killerRow);
    c.line(empty);
    c.line(empty);
    c.line("       ___|___________________________|___");
    c.line("      | THREAD LOCKED. NO FURTHER REPLIES |");
    c.line("______|___________________________________|_______ \033[0m");
    try {
        c.waitKey();
    } catch (const RunEnded&) {
        // No key is coming; the player is dead all the same.
    }
    throw RunEnded{RunEnded::Why::Death};
}

}  // namespace kov
