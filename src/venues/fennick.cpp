#include "venues/venues.h"

namespace kov {

void drinkFennick(Game&) {}

}  // namespace kov
