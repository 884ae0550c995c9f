#include "combat/fights.h"

namespace kov {

void fightVorn(Game&) {}
void fightZR(Game&) {}
void fightMirrin(Game&) {}
const std::array<RobotPhrase, 20> robotPhrases{};
const std::array<AdminInsult, 6> adminInsults{};

}  // namespace kov
