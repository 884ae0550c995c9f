// The seven fights and the helpers they share.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/game.h"

namespace kov {

// Plain duels: the opponent strikes first each turn, any key attacks.
void fightGrull(Game& g);
void fightWeasel(Game& g);

// Duels with the Flare: (A)ttack or (F)lare each turn.
void fightVorn(Game& g);
void fightZR(Game& g);
void fightMirrin(Game& g);

// Group battles: the player picks a target each turn.
void modFight(Game& g);
void fightElves(Game& g);

// The creature's name spelt out wide over its picture, on the road and in
// the fight.
void grullHeading(Game& g);
// The player's blow in duels: wepDam to 2 * wepDam. One draw.
int duelBlow(Game& g);
// The player's blow in group battles: wepDam to 2 * wepDam - 1. One draw.
int groupBlow(Game& g);

// The robot's nonsense phrases and the administrator's abuses, as fixed,
// zero-filled fields.
using RobotPhrase = std::array<char, 150>;
using AdminInsult = std::array<char, 100>;
inline constexpr std::size_t robotPhraseCount = 20;
inline constexpr std::size_t adminInsultCount = 6;
extern const std::array<RobotPhrase, robotPhraseCount> robotPhrases;
extern const std::array<AdminInsult, adminInsultCount> adminInsults;

}  // namespace kov
