// Pictures of the opponents met in the fights.
// Each is printed line by line; the static_asserts pin the line counts.
#pragma once

#include <array>
#include <string_view>

namespace kov {

inline constexpr auto caveCreatureArt = std::to_array<std::string_view>({
    "[caveCreatureArt 1]",
    "[caveCreatureArt 2]",
    "[caveCreatureArt 3]",
    "[caveCreatureArt 4]",
    "[caveCreatureArt 5]",
    "[caveCreatureArt 6]",
    "[caveCreatureArt 7]",
    "[caveCreatureArt 8]",
    "[caveCreatureArt 9]",
    "[caveCreatureArt 10]",
    "[caveCreatureArt 11]",
    "[caveCreatureArt 12]",
    "[caveCreatureArt 13]",
    "[caveCreatureArt 14]",
    "[caveCreatureArt 15]",
    "[caveCreatureArt 16]",
    "[caveCreatureArt 17]",
    "[caveCreatureArt 18]",
    "[caveCreatureArt 19]",
});
static_assert(caveCreatureArt.size() == 19);

inline constexpr auto weaselArt = std::to_array<std::string_view>({
    "[weaselArt 1]",
    "[weaselArt 2]",
    "[weaselArt 3]",
    "[weaselArt 4]",
    "[weaselArt 5]",
    "[weaselArt 6]",
    "[weaselArt 7]",
    "[weaselArt 8]",
    "[weaselArt 9]",
    "[weaselArt 10]",
    "[weaselArt 11]",
    "[weaselArt 12]",
});
static_assert(weaselArt.size() == 12);

inline constexpr auto robotArt = std::to_array<std::string_view>({
    "[robotArt 1]",
    "[robotArt 2]",
    "[robotArt 3]",
    "[robotArt 4]",
    "[robotArt 5]",
    "[robotArt 6]",
    "[robotArt 7]",
    "[robotArt 8]",
    "[robotArt 9]",
    "[robotArt 10]",
    "[robotArt 11]",
    "[robotArt 12]",
    "[robotArt 13]",
    "[robotArt 14]",
    "[robotArt 15]",
    "[robotArt 16]",
    "[robotArt 17]",
    "[robotArt 18]",
    "[robotArt 19]",
});
static_assert(robotArt.size() == 19);

inline constexpr auto lionArt = std::to_array<std::string_view>({
    "[lionArt 1]",
    "[lionArt 2]",
    "[lionArt 3]",
    "[lionArt 4]",
    "[lionArt 5]",
    "[lionArt 6]",
    "[lionArt 7]",
    "[lionArt 8]",
    "[lionArt 9]",
    "[lionArt 10]",
    "[lionArt 11]",
    "[lionArt 12]",
    "[lionArt 13]",
    "[lionArt 14]",
    "[lionArt 15]",
    "[lionArt 16]",
    "[lionArt 17]",
    "[lionArt 18]",
    "[lionArt 19]",
});
static_assert(lionArt.size() == 19);

inline constexpr auto elfArt = std::to_array<std::string_view>({
    "[elfArt 1]",
    "[elfArt 2]",
    "[elfArt 3]",
    "[elfArt 4]",
    "[elfArt 5]",
    "[elfArt 6]",
    "[elfArt 7]",
    "[elfArt 8]",
    "[elfArt 9]",
    "[elfArt 10]",
    "[elfArt 11]",
    "[elfArt 12]",
    "[elfArt 13]",
    "[elfArt 14]",
    "[elfArt 15]",
});
static_assert(elfArt.size() == 15);

}  // namespace kov
