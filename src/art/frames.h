// The game's two frames: the title box (bare at start-up, in cyan atop every
// status banner) and the tombstone of the death screen.
// Each is printed line by line; the static_asserts pin the line counts.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "art/colours.h"

namespace kov {

inline constexpr auto titleBox = std::to_array<std::string_view>({
    "                   **************************",
    "                   *  KOV: QUEST FOR LIKES  *",
    "                   **************************",
});
static_assert(titleBox.size() == 3);

// A cross over a gravestone, in blue to the reset on its base. The rows at
// tombstoneNameRow and tombstoneKillerRow are left empty here: the death
// screen fills them with the player's name and the killer's.
inline constexpr auto tombstone = std::to_array<std::string_view>({
    KOV_BLUE "                        |",
    "                     ---+---",
    "                        |",
    "                ________|________",
    "               /                 \\",
    "              /                   \\",
    "             /       R . I . P     \\",
    "            /                       \\",
    "           /                         \\",
    "          |        HERE  LIES         |",
    "          |                           |",
    "          |                           |",
    "          |                           |",
    "          |        KILLED  BY         |",
    "          |                           |",
    "          |                           |",
    "          |                           |",
    "          |                           |",
    "       ___|___________________________|___",
    "      | THREAD LOCKED. NO FURTHER REPLIES |",
    "______|___________________________________|_______ " KOV_RESET,
});
static_assert(tombstone.size() == 21);
inline constexpr std::size_t tombstoneNameRow = 11;
inline constexpr std::size_t tombstoneKillerRow = 15;

}  // namespace kov
