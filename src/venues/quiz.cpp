#include "venues/venues.h"

namespace kov {

void modChal(Game&) {}

}  // namespace kov
