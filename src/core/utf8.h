// The little of UTF-8 the game needs: where a character starts and how long
// it is, so names are measured and cut by characters, not bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace kov::utf8 {

// Length of the sequence a lead byte opens; 0 for a byte that opens none.
constexpr int sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

constexpr bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The character whose sequence starts at s[i]: its code point and the bytes it
// takes. A byte that opens no whole sequence is taken alone (`whole` false).
struct Decoded {
    char32_t cp;
    std::size_t bytes;
    bool whole;
};

constexpr Decoded decodeAt(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = sequenceLength(b);
    bool whole = n > 0 && i + static_cast<std::size_t>(n) <= s.size();
    for (int k = 1; whole && k < n; ++k)
        whole = isContinuation(static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]));
    if (!whole) return {b, 1, false};
    if (n == 1) return {b, 1, true};
    char32_t cp = b & (0x7F >> n);
    for (int k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    return {cp, static_cast<std::size_t>(n), true};
}

}  // namespace kov::utf8
