#include "venues/venues.h"

namespace kov {

void oxbTavern(Game&) {}
void oxbTavern2(Game&) {}
void oxbPool(Game&) {}
void oxbDance(Game&) {}
void oxbWizard(Game&) {}
void oxbBar(Game&) {}

}  // namespace kov
