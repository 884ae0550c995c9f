// Pictures of the first half of the road: home, the road and the town.
// Each is printed line by line; the static_asserts pin the line counts.
#pragma once

#include <array>
#include <string_view>

namespace kov {

// first_half.h declares the same five names in the same namespace, so a source file can include
// that header or this one, but not both: the second would redefine them.
inline constexpr auto monitorArt = std::to_array<std::string_view>({
    "[monitorArt 1]",
    "[monitorArt 2]",
    "[monitorArt 3]",
    "[monitorArt 4]",
    "[monitorArt 5]",
    "[monitorArt 6]",
    "[monitorArt 7]",
    "[monitorArt 8]",
    "[monitorArt 9]",
    "[monitorArt 10]",
    "[monitorArt 11]",
    "[monitorArt 12]",
    "[monitorArt 13]",
    "[monitorArt 14]",
    "[monitorArt 15]",
    "[monitorArt 16]",
    "[monitorArt 17]",
    "[monitorArt 18]",
    "[monitorArt 19]",
    "[monitorArt 20]",
    "[monitorArt 21]",
    "[monitorArt 22]",
    "[monitorArt 23]",
    "[monitorArt 24]",
    "[monitorArt 25]",
    "[monitorArt 26]",
    "[monitorArt 27]",
    "[monitorArt 28]",
});
// Checked while compiling, so it costs nothing when the game runs.
static_assert(monitorArt.size() == 28);

// The element type is given explicitly because to_array would otherwise try to deduce it from a
// braced list of literals; with it, rows of different lengths fit in one array.
inline constexpr auto ditchArt = std::to_array<std::string_view>({
    "[ditchArt 1]",
    "[ditchArt 2]",
    "[ditchArt 3]",
    "[ditchArt 4]",
    "[ditchArt 5]",
    "[ditchArt 6]",
    "[ditchArt 7]",
    "[ditchArt 8]",
    "[ditchArt 9]",
    "[ditchArt 10]",
    "[ditchArt 11]",
    "[ditchArt 12]",
    "[ditchArt 13]",
    "[ditchArt 14]",
    "[ditchArt 15]",
    "[ditchArt 16]",
    "[ditchArt 17]",
    "[ditchArt 18]",
    "[ditchArt 19]",
    "[ditchArt 20]",
    "[ditchArt 21]",
    "[ditchArt 22]",
    "[ditchArt 23]",
    "[ditchArt 24]",
    "[ditchArt 25]",
    "[ditchArt 26]",
});
// Compares the number of rows, not characters: a longer row passes.
static_assert(ditchArt.size() == 26);

// constexpr puts the rows and their lengths in place at compile time, so no start-up code has to
// build them.
inline constexpr auto kittenArt = std::to_array<std::string_view>({
    "[kittenArt 1]",
    "[kittenArt 2]",
    "[kittenArt 3]",
    "[kittenArt 4]",
    "[kittenArt 5]",
    "[kittenArt 6]",
    "[kittenArt 7]",
    "[kittenArt 8]",
    "[kittenArt 9]",
    "[kittenArt 10]",
    "[kittenArt 11]",
    "[kittenArt 12]",
    "[kittenArt 13]",
    "[kittenArt 14]",
    "[kittenArt 15]",
    "[kittenArt 16]",
    "[kittenArt 17]",
    "[kittenArt 18]",
    "[kittenArt 19]",
    "[kittenArt 20]",
    "[kittenArt 21]",
    "[kittenArt 22]",
});
static_assert(kittenArt.size() == 22);

// The spoken name for a picture called this lists the tavern, the curio shop and the House of
// Memes; new buildings would need adding there.
inline constexpr auto townArt = std::to_array<std::string_view>({
    "[townArt 1]",
    "[townArt 2]",
    "[townArt 3]",
    "[townArt 4]",
    "[townArt 5]",
    "[townArt 6]",
    "[townArt 7]",
    "[townArt 8]",
});
static_assert(townArt.size() == 8);

inline constexpr auto modSquadBanner = std::to_array<std::string_view>({
    "[modSquadBanner 1]",
    "[modSquadBanner 2]",
    "[modSquadBanner 3]",
    "[modSquadBanner 4]",
    "[modSquadBanner 5]",
    "[modSquadBanner 6]",
    "[modSquadBanner 7]",
    "[modSquadBanner 8]",
    "[modSquadBanner 9]",
    "[modSquadBanner 10]",
    "[modSquadBanner 11]",
});
// An empty string in the list would still count as a row, so blank lines inside a picture belong
// in the 11.
static_assert(modSquadBanner.size() == 11);

}  // namespace kov
