// Pictures of the opponents met in the fights.
// Each is printed line by line; the static_asserts pin the line counts.
#pragma once

#include <array>
#include <string_view>

namespace kov {

// A huge warty cave creature, fangs and all, squatting in its cave.
inline constexpr auto caveCreatureArt = std::to_array<std::string_view>({
    "                           _.--~~~~~~~~--._",
    "                       .-~'  o    .    o  '~-.",
    "                     .'  .   ,--.   ,--.    . '.",
    R"(                    /  o    ( @@ ) ( @@ )  o    \)",
    "                   |   .  o  `--' o `--'  .   o  |",
    "                   | o    .    (  oo  )    .  o   |",
    R"(                   \   o  .--.__`----'__.--.   o  /)",
    R"(                    \    / V  V  V  V  V  V \    /)",
    R"(                 ____\   \  ^  ^  ^  ^  ^   /   /____)",
    "             .-~~  o  `-. `--------------' .-'  o   ~~-.",
    "           .'  o   .    o`-.  o   .   o .-'o    .   o  '.",
    R"(          /   .  /|  o   .  `~~~~~~~~~~'  .   o  |\  .   \)",
    R"(         |  o   / |    .   o    .   o    .   o   | \   o  |)",
    R"(         |  .  /  |  o   .   o    .   o    .   o |  \  .  |)",
    R"(        (@)(@)(@) \    o   .   o    .   o    .   /  (@)(@)(@))",
    "         `-'`-'`-' |  .   o   .  ___  .   o  .  | `-'`-'`-'",
    R"(                   |   o   .    /   \    .   o  |)",
    R"(                 __|  .   o  __/     \__  o  .  |__)",
    "                (_____________)         (___________)",
});
// to_array takes its size from the list, so this count is what notices a row lost, doubled or run
// into the next. Drop the comma between two rows and the compiler joins the two literals into one:
// 19 rows become 18 and the build stops here. Rows with a backslash are raw literals, whose last
// bracket closes the literal: the row ending (@)(@)(@)) in the source prints only (@)(@)(@).
static_assert(caveCreatureArt.size() == 19);

// A mangy weasel: bald patches, a moth-eaten tail and its own fly cloud.
inline constexpr auto weaselArt = std::to_array<std::string_view>({
    "                    *  bzzz    .   *",
    "   _     _       .      *   .     bzz",
    R"(  ( \___/ )_______________________________________)",
    R"(  /  o  o  \  ,~  .  ~ ,  ~  .  ~ ,  ~  .  ~  ,  ~`~-.)",
    R"( (=   Y    =) ~  ,  ~  .  (bald)  ~  ,  ~  .  ~  ,   \)",
    R"(  `-.___.-'`~  .  ~ ,  ~  .  ~  , ~  .  (bald) ~  .  |\)",
    R"(      \  ~ , ~  .  ~ ,  ~  .  ~  , ~  .  ~ ,  ~  .  /  \)",
    R"(       `-.___.--.___.----------------.___.--.___.-'    \)",
    "         | |    | |                  | |    | |         `-._",
    "         | |    | |                  | |    | |             `~-.__.-~'",
    "        (__)   (__)                 (__)   (__)",
    "    ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
});
// Only the number of rows is checked, not their width or order: two rows swapped, or one shifted a
// column, still make 12 and compile. The rows hold no newline of their own, so whatever prints
// them has to end each line. A raw literal broken over two source lines would still count as one
// row but print as two.
static_assert(weaselArt.size() == 12);

// The robot of the roadside shack, its name stamped on its chest.
inline constexpr auto robotArt = std::to_array<std::string_view>({
    R"(                       \\       //)",
    R"(                        \\ ___ //)",
    "                       [=|_o_|=]",
    "                 .---------------------.",
    "                 |  .-----.   .-----.  |",
    "                 |  | (O) |   | (O) |  |",
    "                 |  '-----'   '-----'  |",
    "                 |     |##########|    |",
    "                 '---------------------'",
    "                      _|_|_|_|_|_|_",
    "          .-----------------------------------.",
    "   ___    |  .-----------------------------.  |    ___",
    R"(  /   \===|  |        V O R N B O T        |  |===/   \)",
    " | (@) |  |  |          VORNBOT7000        |  |  | (@) |",
    R"(  \___/   |  '-----------------------------'  |   \___/)",
    "          |    [o]  [o]  [o]    ::::::::::    |",
    "          '-----------------------------------'",
    "               |_|_|                 |_|_|",
    "              [_____]               [_____]",
});
// In the raw rows a doubled backslash prints as two, as at the tips of the antennae. Without the R
// prefix each pair would print as one and pull the rest of its row to the left, with the count
// still 19. The name on the chest is also spelt out in pictureNames, so a change to that row needs
// the same change there.
static_assert(robotArt.size() == 19);

// The kitten grown into a lion: a big maned head over its paws.
inline constexpr auto lionArt = std::to_array<std::string_view>({
    "                  .  ;  ;  .  ;  ;  .  ;",
    "            .  ;  ;  ;  .-~~~~~~~-.  ;  ;  ;  .",
    "         ;  ;  ;  ;  .-'           '-.  ;  ;  ;  ;",
    R"(       ;  ;  ;  ;  .' (\           /)  '.  ;  ;  ;)",
    R"(     ;  ;  ;  ;   /    \\  _   _  //    \   ;  ;  ;)",
    R"(    ;  ;  ;  ;   |      \`(o) (o)`/      |   ;  ;  ;)",
    R"(    ;  ;  ;  ;   |        \  ^  /        |   ;  ;  ;)",
    R"(   ;  ;  ;  ;    |      .--\_w_/--.      |    ;  ;  ;)",
    "    ;  ;  ;  ;   |     ( ' (_Y_) ' )     |   ;  ;  ;",
    R"(    ;  ;  ;  ;    \    '.__\VVV/__.'    /   ;  ;  ;)",
    R"(     ;  ;  ;  ;    '.     \\__//     .'   ;  ;  ;)",
    "       ;  ;  ;  ;   '-._   `--'   _.-'  ;  ;  ;",
    "         ;  ;  ;  ;  ;  '-------'  ;  ;  ;  ;",
    R"(            ;  ;  ;  ; /         \ ;  ;  ;)",
    R"(                      /  |     |  \)",
    R"(                     /   |     |   \  ~~~~,)",
    "                    |    |     |    |      ),",
    "                   _|_   |     |   _|_  __//",
    "                  (___)_(___)(___)(___)'--'",
});
// The cry printed under the lion is a separate constant, lionCubCry, and is not among these 19
// rows; adding it to the array would make 20 and fail here. pictureName knows the lion by the
// address of its first row, so the array itself must be handed on: a copy of it, or a span
// starting at the second row, gets an empty name.
static_assert(lionArt.size() == 19);

// An elf sentry in a pointy hat, spear at the ready.
inline constexpr auto elfArt = std::to_array<std::string_view>({
    R"(               /\                 /\)",
    R"(              /  \               /__\)",
    R"(             /    \              \  /)",
    R"(        __  /______\  __          ||)",
    R"(        \ `-|      |-' /          ||)",
    R"(         \  | o  o |  /           ||)",
    "          `.|  <   |.'            ||",
    "            | .--. |              ||",
    R"(        .---'\____/'---.          ||)",
    R"(       /  |  SENTRY  |  \========[]])",
    R"(      /  /|  ~~~~~~  |\  \        ||)",
    R"(     (__/ |__________| \__)       ||)",
    "          |    ||    |            ||",
    "          |____||____|            ||",
    "         (____)  (____)          _||_",
});
// Being inline, the array is one object however many source files include this header, so its
// address is the same in all of them, which a lookup by address such as pictureName's relies on.
// The rows hold no colour codes either: the sentry comes out in whatever colour was last switched
// on.
static_assert(elfArt.size() == 15);

// The cry under the lion, on page 20 and at every turn of its duel.
inline constexpr std::string_view lionCubCry =
    "       RAWR!!! THAT KITTEN HAS LEVELLED UP INTO A LION(cub)!";

}  // namespace kov
