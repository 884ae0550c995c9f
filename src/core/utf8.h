// The little of UTF-8 the game needs: where a character starts and how long
// it is, so names are measured and cut by characters, not bytes.
#pragma once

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

}  // namespace kov::utf8
