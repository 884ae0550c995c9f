// Pictures of the second half of the game, pages 12 to 21: the outback road
// and the ending.
// Each is printed line by line; the static_asserts pin the line counts.
#pragma once

#include <array>
#include <string_view>

#include "art/colours.h"

namespace kov {

// Fennick: bloodshot eyes, stubble, a wine bag and a shirt of many stains.
inline constexpr auto companionArt = std::to_array<std::string_view>({
    R"(              ,/\/\/\/\/\/\,)",
    R"(            ,/\/\/\/\/\/\/\/\,)",
    R"(           /\/'            '\/\)",
    R"(          (/    ___    ___    \))",
    "          |    (_@_)  (_o_)    |       ____",
    R"(         (|        /           |)     /    \)",
    "          |       (__,         |     | WINE |",
    "          |   .;;;;;;;;;;;;.   |     | (BAG)|",
    R"(          \  ;;;  ~~~~~~  ;;;  /      \____/)",
    R"(           \  ';;;;;;;;;;;'  /       __)(__)",
    "            '.  ';;;;;;;'  .'       (______)",
    "          ___'-._______.-'___",
    R"(         / %  #  @  %  #  @ % \)",
});
// std::to_array takes its size from the initialiser, so a comma lost between two rows still
// compiles: the neighbouring literals join into one long row. Here that would give 12 elements
// instead of 13, and this line stops the build. The count says nothing of a row's width or
// content, so a shifted column has to be found by eye.
static_assert(companionArt.size() == 13);

// The sign on the side of Mondo's taco truck.
inline constexpr auto tacoSignArt = std::to_array<std::string_view>({
    "  +=============================================================+",
    "  |           * * *  MONDO'S WORLD FAMOUS TACOS  * * *          |",
    "  |                                                             |",
    "  |          NOW WITH 40% FEWER HEALTH CODE VIOLATIONS!         |",
    "  |             (Mostly rat-free since last Tuesday)            |",
    "  +=============================================================+",
});
// The slogan holds a bare percent sign, which is fine while the rows go through Console::picture,
// since that hands them to line() as plain text. As a format for textf() or linef(), "% F" would
// be read as a conversion with no argument behind it. The frame needs equal rows, 65 columns each
// counting the two leading blanks, and that is not checked here.
static_assert(tacoSignArt.size() == 6);

// The Sofa King's couch, parked in the middle of the road.
inline constexpr auto couchArt = std::to_array<std::string_view>({
    "          _______________________________________________",
    R"(         /                       |                       \)",
    R"(        /                        |                        \)",
    "   .---+-------------------------+-------------------------+---.",
    R"(  /    |                         |                         |    \)",
    " |     |_________________________|_________________________|     |",
    " |     |                         |                         |     |",
    " |_____|_________________________|_________________________|_____|",
    "    ||                                                       ||",
    "    ''                                                       ''",
});
// Rows with a backslash are raw literals, so each backslash is one column. The second row ends in
// one, which in an ordinary literal would escape the closing quote. The last parenthesis before
// the quote belongs to the raw literal's delimiter and is not printed, so such rows look one
// column wider here than on screen.
static_assert(couchArt.size() == 10);

// The Oxbow Tavern: steep roof, smoking chimney, lamps, doors and its sign.
inline constexpr auto tavernArt = std::to_array<std::string_view>({
    "                                     (  )   (",
    "                                   (     )   )",
    "                                    (   ) (",
    "                                     (  )",
    "                                  ._____.",
    R"(                            /\    |#####|)",
    R"(                           /  \   |#####|)",
    R"(                          / __ \  |#####|)",
    R"(                         / _||_ \ |#####|)",
    R"(                        /  |()|  \|#####|)",
    R"(                       /   |__|   \#####|)",
    R"(                      /_    _    _ \####|)",
    R"(                     /    _    _    \###|)",
    R"(                    /  _    _    _   \##|)",
    R"(                   /     _    _    _  \#|)",
    R"(                  /  _    _    _    _  \|)",
    R"(                 /  .---------------.   \)",
    R"(                /   |  OXBOW CHATS  |    \)",
    R"(               /    '---------------'     \)",
    R"(              /  _    _    _    _    _   _ \)",
    R"(             /_    _    _    _    _    _    \)",
    R"(            /=================================\)",
    "             |  _|_                     _|_  |",
    "             |  (*)    _____________    (*)  |",
    "             |   '    |      |      |    '   |",
    "             | .---.  |  __  |  __  | .---.  |",
    "             | |#|#|  | |  | | |  | | |#|#|  |",
    "             | |-+-|  | |__| | |__| | |-+-|  |",
    "             | |#|#|  |      |      | |#|#|  |",
    "             | '---'  |     o|o     | '---'  |",
    "             |        |      |      |        |",
    "             |        |      |      |        |",
    "             |        |      |      |        |",
    "             |        |      |      |        |",
    "             |________|______|______|________|",
    R"(          __/   ~~       ~~~       ~~      ~~  \__)",
    "  ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
});
// The elements are views of string literals, which live as long as the program, so a span of this
// array stays valid after the picture is printed. A row added to or taken from the drawing has to
// change this number in the same edit.
static_assert(tavernArt.size() == 37);

// The ending's fireworks, in red; the last line leaves an empty line and resets.
inline constexpr auto fireworksArt = std::to_array<std::string_view>({
    KOV_RED R"(          .  '  .                 \   |   /               .  *  .)",
    R"(       '   \ | /   '           '-. \  |  / .-'          *  \ | /  *)",
    "     .  -- (   ) --  .       --== (  BOOM!  ) ==--    .  -- ( ) --  .",
    R"(       '   / | \   '           .-' /  |  \ '-.          *  / | \  *)",
    R"(          '  .  '                 /   |   \               '  *  ')",
    "     *            .        *            .         *                *",
    "  .        *   LIKES!   .         *    LIKES!   .        LIKES!   .",
    "      '         .            '             .           '        *"
    "\n" KOV_RESET,
});
// Eight elements make nine rows on screen: the last one joins its stars, a line break and the
// reset, with no comma between them. A comma there would make nine elements and fail here. The
// first element switches red on and the last switches it off, so both must keep their places or
// the colour runs into the text that follows.
static_assert(fireworksArt.size() == 8);

}  // namespace kov
