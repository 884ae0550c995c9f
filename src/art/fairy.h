// The healing fairy: her banner, and her picture, green from its first line
// to the reset on its last.
#pragma once

#include <array>
#include <string_view>

#include "art/colours.h"

namespace kov {

// The fairy's greeting over her picture, in blue; its second line leaves an
// empty line under it.
inline constexpr auto fairyBanner = std::to_array<std::string_view>({
    KOV_BLUE "\t*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*",
    "\t*  A MAGICAL FAIRY APPEARS OUT OF NOWHERE!!!  *\n",
    "\t*        \"Does you require healing?\"          *",
    "\t*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*" KOV_RESET,
});
static_assert(fairyBanner.size() == 4);

inline constexpr auto fairyArt = std::to_array<std::string_view>({
    KOV_GREEN "                 .        *         .",
    R"(           *        _.._           *)",
    R"(      .-""-.      .'    '.      .-""-.       .)",
    R"(     /      \    /  o  o  \    /      \)",
    R"(    |        \   |   __   |   /        |   *)",
    R"(  * |         \   \  \/  /   /         |)",
    R"(    |          '.  '-..-'  .'          |)",
    R"(     \           \  _||_  /           /)",
    R"(      '.          \/    \/          .'     .)",
    R"(        '-.._     |      |     _..-')",
    R"(  .          '-.._|      |_..-'           *)",
    R"(           _..--''|      |''--.._)",
    R"(        .-'      /        \      '-.       *)",
    R"(       /       .'  /    \  '.       \)",
    R"(       \     .'   /      \   '.     /   .)",
    R"(        '---'    /________\    '---')",
    R"(   *               |    |        \      *)",
    R"(                   |    |         \  *)",
    R"(        .         _|    |_         O~~ *  .)",
    "                 (__|    |__)     magic dust" KOV_RESET,
});
static_assert(fairyArt.size() == 20);

}  // namespace kov
