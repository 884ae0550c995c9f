// Pictures of the outback road and the ending.
// Each is printed line by line; the static_asserts pin the line counts.
#pragma once

#include <array>
#include <string_view>

namespace kov {

// pictureNames describes the picture of this name as Fennick and his wine bag. The lookup compares
// the address of the first row, not the text.
inline constexpr auto companionArt = std::to_array<std::string_view>({
    "[companionArt 1]",
    "[companionArt 2]",
    "[companionArt 3]",
    "[companionArt 4]",
    "[companionArt 5]",
    "[companionArt 6]",
    "[companionArt 7]",
    "[companionArt 8]",
    "[companionArt 9]",
    "[companionArt 10]",
    "[companionArt 11]",
    "[companionArt 12]",
    "[companionArt 13]",
});
// A missing comma would merge two rows and leave 12.
static_assert(companionArt.size() == 13);

// The sign's wording is repeated in pictureNames for the screen reader, so the two have to change
// together.
inline constexpr auto tacoSignArt = std::to_array<std::string_view>({
    "[tacoSignArt 1]",
    "[tacoSignArt 2]",
    "[tacoSignArt 3]",
    "[tacoSignArt 4]",
    "[tacoSignArt 5]",
    "[tacoSignArt 6]",
});
static_assert(tacoSignArt.size() == 6);

// Each row is a view of a literal that lasts for the whole run, so a span over the array never
// dangles.
inline constexpr auto couchArt = std::to_array<std::string_view>({
    "[couchArt 1]",
    "[couchArt 2]",
    "[couchArt 3]",
    "[couchArt 4]",
    "[couchArt 5]",
    "[couchArt 6]",
    "[couchArt 7]",
    "[couchArt 8]",
    "[couchArt 9]",
    "[couchArt 10]",
});
static_assert(couchArt.size() == 10);

// The tallest picture here: at 37 rows its top scrolls away on a 24-line terminal.
inline constexpr auto tavernArt = std::to_array<std::string_view>({
    "[tavernArt 1]",
    "[tavernArt 2]",
    "[tavernArt 3]",
    "[tavernArt 4]",
    "[tavernArt 5]",
    "[tavernArt 6]",
    "[tavernArt 7]",
    "[tavernArt 8]",
    "[tavernArt 9]",
    "[tavernArt 10]",
    "[tavernArt 11]",
    "[tavernArt 12]",
    "[tavernArt 13]",
    "[tavernArt 14]",
    "[tavernArt 15]",
    "[tavernArt 16]",
    "[tavernArt 17]",
    "[tavernArt 18]",
    "[tavernArt 19]",
    "[tavernArt 20]",
    "[tavernArt 21]",
    "[tavernArt 22]",
    "[tavernArt 23]",
    "[tavernArt 24]",
    "[tavernArt 25]",
    "[tavernArt 26]",
    "[tavernArt 27]",
    "[tavernArt 28]",
    "[tavernArt 29]",
    "[tavernArt 30]",
    "[tavernArt 31]",
    "[tavernArt 32]",
    "[tavernArt 33]",
    "[tavernArt 34]",
    "[tavernArt 35]",
    "[tavernArt 36]",
    "[tavernArt 37]",
});
// Adding or removing a row means changing this number in the same edit.
static_assert(tavernArt.size() == 37);

// Its spoken name includes the words of the bangs, so it depends on what is drawn.
inline constexpr auto fireworksArt = std::to_array<std::string_view>({
    "[fireworksArt 1]",
    "[fireworksArt 2]",
    "[fireworksArt 3]",
    "[fireworksArt 4]",
    "[fireworksArt 5]",
    "[fireworksArt 6]",
    "[fireworksArt 7]",
    "[fireworksArt 8]",
});
static_assert(fireworksArt.size() == 8);

}  // namespace kov
