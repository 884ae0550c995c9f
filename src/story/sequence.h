// The run from the title to the last page.
#pragma once

#include "core/game.h"

namespace kov {

// The start state, the title box, the name question, the first banner,
// then page1 to page21 in order.
// Returns when page21 returns; a death or the end of input throws RunEnded.
void playGame(Game& g);

// The run as the player gets it: playGame, then, however it ended, the colour
// reset and the line ended when the input ran out, and everything flushed.
// Returns true when the game was played to its last page.
bool runGame(Game& g);

// Asks the player's name and stores it (at most 19 bytes, line break cut).
void getName(Game& g);

}  // namespace kov
