// What each picture is called where it cannot be seen: the web page's screen
// reader mode says "Picture: Grull" instead of reading the drawing out. A
// picture drawn with words in it says them too.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "art/fairy.h"
#include "art/fighters.h"
#include "art/first_half.h"
#include "art/frames.h"
#include "art/second_half.h"

namespace kov {

struct PictureName {
    const std::string_view* lines;  // the picture's first line, as Console::picture gets it
    std::string_view name;
};

inline constexpr std::array<PictureName, 18> pictureNames{{
    {titleBox.data(), "the title, KOV: Quest for Likes"},
    {monitorArt.data(), "your monitor, full of forum drama"},
    {caveCreatureArt.data(), "Grull, the cave creature"},
    {ditchArt.data(), "a drunk snoring in the ditch under the stars"},
    {weaselArt.data(), "Scamper the weasel"},
    {kittenArt.data(), "Mirrin, the kitten in the pink hoodie"},
    {townArt.data(), "the town: the tavern, the curio shop and the House of Memes"},
    {modSquadBanner.data(), "Mod Squad, in big letters"},
    {companionArt.data(), "Fennick and his wine bag"},
    {tacoSignArt.data(),
     "Mondo's taco truck sign: Mondo's world famous tacos, now with 40% fewer health code "
     "violations! (Mostly rat-free since last Tuesday)"},
    {couchArt.data(), "the Sofa King's couch"},
    {robotArt.data(), "Vorn, the robot, VORNBOT7000 on its chest"},
    {lionArt.data(), "MirrinLion, the kitten grown into a lion"},
    {elfArt.data(), "an elf sentry with a spear"},
    {tavernArt.data(), "the Oxbow Tavern"},
    {fireworksArt.data(), "fireworks: BOOM! LIKES! LIKES! LIKES!"},
    {fairyBanner.data(), "a magical fairy appears out of nowhere!!! \"Does you require healing?\""},
    {fairyArt.data(), "the fairy"},
}};

// The picture's name; "" for lines that are none of the game's pictures.
constexpr std::string_view pictureName(std::span<const std::string_view> lines) {
    for (const PictureName& p : pictureNames)
        if (p.lines == lines.data()) return p.name;
    return {};
}

}  // namespace kov
