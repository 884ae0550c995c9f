#include "combat/fights.h"

namespace kov {

void fightGrull(Game&) {}
void fightWeasel(Game&) {}
void fightStatus(Game&) {}
int duelBlow(Game& g) { return g.roll() % (g.wepDam + 1) + g.wepDam; }

}  // namespace kov
