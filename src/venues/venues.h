// The places that trade Likes for health, weapons and Flares, the quiz and
// the drinking companion.
#pragma once

#include "core/game.h"

namespace kov {

// The town's venues (page 9).
void visitTavern(Game& g);
void visitCurio(Game& g);
void visitAlley(Game& g);

// The roadside tavern: the hub on the first visit and on every return, and
// its four venues.
void oxbTavern(Game& g);
void oxbTavern2(Game& g);
void oxbPool(Game& g);
void oxbDance(Game& g);
void oxbWizard(Game& g);
void oxbBar(Game& g);

// The Mod Squad's three-question quiz (page 10).
void modChal(Game& g);

// The drinking companion's episode (page 12).
void drinkFennick(Game& g);

}  // namespace kov
