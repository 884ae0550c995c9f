// The fairy's healing service: 1 Like buys 2 points of health.
#pragma once

#include "core/game.h"

namespace kov {

// Offers healing when health is below the maximum; Enter alone or y accepts.
void healCheck(Game& g);

// The fairy's dialogue: full healing, a typed amount, or no. Repeats until
// the player is healed or declines.
void callFairy(Game& g);

}  // namespace kov
