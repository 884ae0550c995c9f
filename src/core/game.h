// The one game state every scene reads and changes, plus the console and
// dice it talks through. Scenes are plain functions `void scene(Game&)`.
#pragma once

#include <string>

#include "core/console.h"
#include "core/dice.h"

namespace kov {

struct Game {
    Game(Console& console, Dice& dice) : con(console), dice_(dice) {}

    std::string name;  // at most 19 bytes, as typed
    int health = 20;
    int maxHealth = 20;
    int likes = 0;
    const char* weapon = "Weak Little Fists";  // always a fixed text of the program
    int wepDam = 1;
    const char* monster = nullptr;  // the killer name; unset until page 5
    int fTags = 0;                  // Flare charges

    Console& con;

    // One draw of the generator, in the order the scene makes it.
    int roll() { return dice_.roll(); }

private:
    Dice& dice_;
};

}  // namespace kov
