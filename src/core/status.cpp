#include "core/status.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "art/colours.h"
#include "art/frames.h"
#include "core/run_ended.h"
#include "core/shown.h"
#include "core/utf8.h"

namespace kov {

namespace {

constexpr std::string_view wideRule =
    "--------------------------------------------------------------------------";
constexpr std::string_view fightRule =
    "------------------------------------------------------------";

// The fights' compact line, the rule and the blank lines under it.
void fightLine(Game& g) {
    g.con.textf("\n\nHealth: %i  Likes: %i  Weapon: %s  Damage: %i\n", g.health, g.likes, g.weapon,
                g.wepDam);
    g.con.text(fightRule);
    g.con.line(KOV_RESET);
    g.con.line("\n");
}

}  // namespace

void statusLine(Game& g, StatusLook look) {
    const std::size_t start = g.con.printed();
    switch (look) {
        case StatusLook::banner:
            g.con.text(KOV_CYAN);  // the whole banner, to the reset after its rule
            g.con.picture(titleBox);
            g.con.line("");
            g.con.textf("Health: %i/%i  Likes: %i  Weapon: %s  Damage: %i\n", g.health, g.maxHealth,
                        g.likes, g.weapon, g.wepDam);
            g.con.line(wideRule);
            g.con.text("\n\n" KOV_RESET);
            break;
        case StatusLook::fight:
            g.con.text(KOV_CYAN);  // to the reset after the rule
            fightLine(g);
            break;
        case StatusLook::elves:
            fightLine(g);
            break;
        case StatusLook::truck:
            g.con.textf(KOV_CYAN "Health: %i/%i  Likes: %i  Weapon: %s  Damage: %i\n", g.health,
                        g.maxHealth, g.likes, g.weapon, g.wepDam);  // cyan to the rule's end
            g.con.text(wideRule);
            g.con.line(KOV_RESET);
            break;
        case StatusLook::heal:
            g.con.textf(KOV_CYAN "Health: %i/%i Likes: %i\n" KOV_RESET, g.health, g.maxHealth,
                        g.likes);
            break;
    }
    g.con.statusFrom(look, {g.health, g.maxHealth, g.likes, g.weapon, g.wepDam}, start);
}

void stats(Game& g) {
    statusLine(g, StatusLook::banner);
}

namespace {

// Wide (two-column) ranges: CJK, Hangul, full-width forms and emoji.
bool isWide(char32_t cp) {
    static constexpr std::array<std::pair<char32_t, char32_t>, 10> wide{{
        {0x1100, 0x115F},
        {0x2E80, 0x303E},
        {0x3041, 0xA4CF},
        {0xAC00, 0xD7A3},
        {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F},
        {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6},
        {0x1F300, 0x1FAFF},
        {0x20000, 0x3FFFD},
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

int charColumns(char32_t cp) {
    return isZeroWidth(cp) ? 0 : isWide(cp) ? 2 : 1;
}

int screenColumns(std::string_view s) {
    int columns = 0;
    for (std::size_t i = 0; i < s.size();) {
        const utf8::Decoded d = utf8::decodeAt(s, i);
        columns += d.whole ? charColumns(d.cp) : 1;
        i += d.bytes;
    }
    return columns;
}

namespace {

// The stone's body is this many columns wide between its bars.
constexpr int stoneWidth = 27;

}  // namespace

std::string stoneRow(const ShownText& text, int room) {
    // A text whose shown form is wider than the stone keeps the whole shown
    // characters that fit, so the bars stay where they are.
    int len = 0;
    std::size_t from = 0;
    for (const std::size_t end : text.ends()) {
        const int columns = screenColumns(std::string_view(text.str()).substr(from, end - from));
        if (len + columns > stoneWidth) break;
        len += columns;
        from = end;
    }
    const std::string_view fit = std::string_view(text.str()).substr(0, from);
    const int before = (room - len) / 2;
    const int after = stoneWidth - len - before;
    std::string row = "          |";
    row.append(static_cast<std::size_t>(before), ' ');
    // A TAB would jump to the terminal's next tab stop, past the bar: on the
    // stone it takes the one column it was measured by.
    for (char ch : fit) row.push_back(ch == '\t' ? ' ' : ch);
    row.append(static_cast<std::size_t>(after), ' ');
    row.push_back('|');
    return row;
}

std::string stoneRow(std::string_view text, int room) {
    return stoneRow(ShownText(text), room);
}

void checkDead(Game& g) {
    if (g.health > 0) return;
    const std::size_t start = g.con.printed();
    for (std::size_t row = 0; row < tombstone.size(); ++row) {
        if (row == tombstoneNameRow) {
            g.con.line(stoneRow(g.name, 28));
        } else if (row == tombstoneKillerRow) {
            g.con.line(stoneRow(g.monster ? g.monster : "", 26));
        } else {
            g.con.line(tombstone[row]);
        }
    }
    g.con.figureFrom("tombstone", start);
    g.con.markEnd({g.health, g.maxHealth, g.likes, g.weapon, g.wepDam});
    try {
        g.con.waitKey(Question::pause("dead"));
    } catch (const RunEnded&) {
        // No key is coming; the player is dead all the same.
    }
    throw RunEnded{RunEnded::Why::Death};
}

}  // namespace kov
