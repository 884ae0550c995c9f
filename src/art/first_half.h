// Pictures of the first half of the game, pages 1 to 11: home, the road and
// the town (the kitten comes back later).
// Each is printed line by line; the static_asserts pin the line counts.
#pragma once

#include <array>
#include <string_view>

#include "art/colours.h"

namespace kov {

// The basement battle station: a monitor full of forum drama on its stand,
// and the keyboard below it.
inline constexpr auto monitorArt = std::to_array<std::string_view>({
    "      .----------------------------------------------------------.",
    "      |  .----------------------------------------------------.  |",
    "      |  | KOV FORUMS > Off-Topic > Re: Re: Re: Re: u mad bro |  |",
    "      |  |----------------------------------------------------|  |",
    "      |  | xXx_Sl4y3r_xXx: FIRST!!!1!                         |  |",
    R"(      |  | ModBot: Thread locked. Reason: "first"             |  |)",
    "      |  | n00bmaster69: how do i post pic?? halp             |  |",
    "      |  | LikeHunter: Like this post if u agree!!! :D        |  |",
    "      |  | GrammarKnight: *you're                             |  |",
    "      |  | Lurker_4ever: TL;DR                                |  |",
    "      |  | [QUOTE=you]ur wrong[/QUOTE] no U :mad:             |  |",
    "      |  | Admin: stop necroing threads from 2009 >:(         |  |",
    "      |  | You: typing a reply..._                            |  |",
    "      |  |                                                    |  |",
    "      |  | [Reply]  [Like (0)]  [Report]     Page 1 of 4,812  |  |",
    "      |  '----------------------------------------------------'  |",
    "      |                                            (o)  [====]   |",
    "      '----------------------------------------------------------'",
    "                            |              |",
    "                            |              |",
    "                     _______|______________|_______",
    "                    '------------------------------'",
    "          .---------------------------------------------------.",
    "          | [Esc][1][2][3][4][5][6][7][8][9][0][-][=][<-Bksp] |",
    R"(          | [Tab][Q][W][E][R][T][Y][U][I][O][P][[][]][ \ ]    |)",
    "          | [Caps][A][S][D][F][G][H][J][K][L][;]['][Enter]    |",
    "          | [Shift][Z][X][C][V][B][N][M][,][.][/][Shift]      |",
    "          '---------------------------------------------------'",
});
static_assert(monitorArt.size() == 28);

// A drunk snoring on his back by the road under the moon and the stars: his
// head on the left, a bottle held up over his belly, his boots in the air,
// and his empties lying around him.
inline constexpr auto ditchArt = std::to_array<std::string_view>({
    "   *            .               *                      _..._         *",
    "           .            *               .            .'   .-'   .",
    "    .              *          .                *    /    /            *",
    "            *                     .                 |    |      .",
    R"(                 .       *              *           \    '._          *)",
    "      *                       .                .     '._    '-.",
    "              .         *           .                   '-----'     .",
    "    .                         *                 .              *",
    "                 Z                                                  *",
    "              z         *                      .",
    "           z                          _                            ___    ___",
    "                                     (_)                          /  _)  /  _)",
    "                                     | |                         |  |   |  |",
    R"(          .------.                  /   \                        |  |   |  |)",
    R"(         /  x  x  \                |BOOZE|                       |  |___|  |)",
    "        |    __    |               |_____|   _..--------.._      |         |",
    R"(        |   (  )   |                \|||/ .-' o    o    o  '-.___|         |)",
    R"(         \   ''   /__________________|||_/                     [=]         |)",
    "          '-.__.-'  ____________________________________________________   |",
    R"(               \___/                                                    \__/)",
    "      ___       [_]                           [_]                   [_]",
    "     |XXX|      |_|                           |_|                   |_|",
    "  ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    R"(    \    ,    /     ,      \     ,      /    ,     \      ,      /   ,     \)",
    R"(      \,,/,,\,,,/,,\,,,/,,,\,,,/,,,\,,,/,,,\,,,/,,,\,,,/,,,\,,,/,,,\,,,/,,\,)",
    R"(  ""'""'"""'""'"""'""'"""'""'"""'""'"""'""'"""'""'"""'""'"""'""'"""'""'"""'"")",
});
static_assert(ditchArt.size() == 26);

// Mirrin, the kitten in the pink hoodie: hood ears, drawstrings, a front
// pocket and a curly tail.
inline constexpr auto kittenArt = std::to_array<std::string_view>({
    R"(               /\                       /\)",
    R"(              /  \_.-'''''''''''''''-._/  \)",
    R"(             /   .-'                 '-.   \)",
    R"(            |   /    _           _     \   |)",
    R"(            |  |    / \         / \     |  |)",
    "            |  |   ( o )       ( o )    |  |",
    R"(            |  |    \_/         \_/     |  |)",
    "            |  |  --       v       --   |  |",
    R"(            |  |  --    \_/ \_/    --   |  |)",
    R"(            |   \                      /   |)",
    R"(             \   '-._______________.-'    /)",
    "              '-._      o     o       _.-'",
    "              .-' '--.  |     |  .--' '-.",
    R"(             /        '.|     |.'        \)",
    R"(            /   /|      '     '      |\   \)",
    R"(           |   / |  .-------------.  | \   |)",
    "           |  |  |  |  I <3 LIKES |  |  |  |",
    "           |  |  |  |_____________|  |  |  |",
    "          (____) |                   | (____)",
    "                 |_________._________|        __",
    R"(                 (___/           \___)_______/  ))",
    "                                     '--------'",
});
static_assert(kittenArt.size() == 22);

// The town's high street: the tavern, the curio shop and the House of Memes
// either side of the church steeple.
inline constexpr auto townArt = std::to_array<std::string_view>({
    "                                     +",
    R"(                                    /^\)",
    R"(                                   /___\)",
    "            ________    __________|  _  |__________    ________",
    "  _________|  ____  |__|  TAVERN  | |_| |  CURIOS  |__| MEMES! |_________",
    " |  [] []  | |    | |[]| []    [] |  _  | []    [] |[]| []  [] |  [] []  |",
    " |  [] []  | |____| |  |    __    | | | |    __    |  |   __   |  [] []  |",
    "_|_________|________|__|___|  |___|_|_|_|___|  |___|__|__|  |__|_________|_",
});
static_assert(townArt.size() == 8);

// "Mod Squad" in big dollar-sign letters. Red from the first line on; the
// page resets the colour after the last. The q's tail hangs below the line.
inline constexpr auto modSquadBanner = std::to_array<std::string_view>({
    KOV_RED " $$      $$                $$      $$$$$$                                    $$",
    " $$$    $$$                $$     $$    $$                                   $$",
    " $$$$  $$$$                $$     $$                                         $$",
    " $$ $$$$ $$   $$$$$    $$$$$$      $$$$$$    $$$$$$   $$   $$   $$$$$    $$$$$$",
    " $$  $$  $$  $$   $$  $$   $$           $$  $$   $$   $$   $$       $$  $$   $$",
    " $$      $$  $$   $$  $$   $$           $$  $$   $$   $$   $$   $$$$$$  $$   $$",
    " $$      $$  $$   $$  $$   $$     $$    $$  $$   $$   $$   $$  $$   $$  $$   $$",
    " $$      $$   $$$$$    $$$$$$      $$$$$$    $$$$$$    $$$$$$   $$$$$$   $$$$$$",
    "                                                 $$",
    "                                                 $$",
    "                                                 $$$",
});
static_assert(modSquadBanner.size() == 11);

}  // namespace kov
