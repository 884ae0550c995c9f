#include "combat/fights.h"

namespace kov {

void modFight(Game&) {}
void fightElves(Game&) {}
int groupBlow(Game& g) { return g.roll() % g.wepDam + g.wepDam; }

}  // namespace kov
