#include "core/shown.h"

#include "core/utf8.h"

namespace kov {

namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], or 0: no
// overlong forms, no surrogates, nothing above U+10FFFF. A terminal that
// decoded a malformed sequence leniently could find a C1 control in it, so
// only well-formed ones are kept as they are.
std::size_t wellFormedLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = utf8::sequenceLength(b);
    if (n <= 1 || i + static_cast<std::size_t>(n) > s.size()) return n == 1 ? 1 : 0;
    // The second byte's range is narrower after these leads.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < lo || second > hi) return 0;
    for (int k = 2; k < n; ++k)
        if (!utf8::isContinuation(static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)])))
            return 0;
    return static_cast<std::size_t>(n);
}

void appendCaret(std::string& to, unsigned char control) {
    to.push_back('^');
    to.push_back(control == 0x7F ? '?' : static_cast<char>(control + 0x40));
}

// Appends the shown form of the character typed at typed[i] to `out`;
// returns the bytes it takes.
std::size_t showOne(std::string_view typed, std::size_t i, std::string& out) {
    const auto b = static_cast<unsigned char>(typed[i]);
    if (b < 0x20 || b == 0x7F) {
        if (b == '\t' || b == '\n') {
            out.push_back(static_cast<char>(b));
        } else {
            appendCaret(out, b);
        }
        return 1;
    }
    if (b < 0x80) {
        out.push_back(static_cast<char>(b));
        return 1;
    }
    const std::size_t n = wellFormedLength(typed, i);
    unsigned char c1 = 0;  // the C1 control here, if any
    if (n == 2 && b == 0xC2 && static_cast<unsigned char>(typed[i + 1]) <= 0x9F) {
        c1 = static_cast<unsigned char>(typed[i + 1]);
    } else if (n == 0 && b <= 0x9F) {
        c1 = b;
    }
    if (c1 != 0) {
        out += "M-";
        appendCaret(out, static_cast<unsigned char>(c1 - 0x80));
    } else if (b == 0xC0 || b == 0xC1) {
        // These open only overlong forms of ASCII, never well-formed
        // UTF-8, and a lenient decoder reads 0xC1 0xBF as DEL.
        out += "M-";
        out.push_back(static_cast<char>(b - 0x80));
    } else {
        // Well-formed text, or a stray byte 0xA0 .. 0xFF taken alone.
        out.append(typed, i, n == 0 ? 1 : n);
    }
    return n == 0 ? 1 : n;
}

}  // namespace

std::string shown(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size();) i += showOne(typed, i, out);
    return out;
}

ShownText::ShownText(std::string_view typed) {
    shown_.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size();) {
        i += showOne(typed, i, shown_);
        ends_.push_back(shown_.size());
    }
}

}  // namespace kov
