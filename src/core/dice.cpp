/*
 * Passes rand() through unscaled, so callers narrow the range themselves.
 */
#include "core/dice.h"

#include <cstdlib>

namespace kov {

int RandDice::roll() {
    return std::rand();
}

}  // namespace kov
