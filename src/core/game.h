// The one game state every scene reads and changes, plus the console and
// dice it talks through. Scenes are plain functions `void scene(Game&)`.
#pragma once

#include <array>
#include <cstddef>

#include "core/console.h"
#include "core/dice.h"
#include "core/run_ended.h"
#include "core/shown.h"

namespace kov {

// The seven weapons, weakest first. Getting one always replaces the one in
// hand, a stronger one too.
enum class Weapon { fists, fork, bottle, flail, wand, pockstick, lotic };

struct WeaponRow {
    const char* name;  // shown in the banners and the fight lines
    int damage;
};

inline constexpr std::array<WeaponRow, 7> weaponTable{{
    {"Weak Little Fists", 1},
    {"Fork", 2},
    {"Broken Bottle", 3},
    {"Floppy Dragon Flail", 4},
    {"Magick Wand", 5},
    {"Pockstick(TM)", 6},
    {"Low Orbit Tech Ion Cannon", 8},
}};

constexpr const WeaponRow& rowOf(Weapon w) {
    return weaponTable[static_cast<std::size_t>(w)];
}
constexpr int damageOf(Weapon w) {
    return rowOf(w).damage;
}

struct Game {
    Game(Console& console, Dice& dice) : con(console), dice_(dice) {}

    // The values below are the start of every run.
    ShownText name;  // the first 19 bytes typed, as shown (core/shown.h)
    int health = 20;
    int maxHealth = 20;
    int likes = 0;
    const char* weapon = rowOf(Weapon::fists).name;  // always a fixed text of the program
    int wepDam = damageOf(Weapon::fists);
    const char* monster = nullptr;  // the killer name; unset until page 5
    int fTags = 0;                  // Flare charges

    Console& con;

    // Puts a weapon in hand: its name and its damage change together.
    void equip(Weapon w) {
        weapon = rowOf(w).name;
        wepDam = damageOf(w);
    }

    // What start-up sets before the title: health, Likes and the weapon go
    // back to their start; the maximum, the killer name and the Flares keep
    // what they hold.
    void startRun() {
        const Game fresh(con, dice_);
        health = fresh.health;
        likes = fresh.likes;
        weapon = fresh.weapon;
        wepDam = fresh.wepDam;
    }

    // One draw of the generator, in the order the scene makes it.
    int roll() { return dice_.roll(); }

  private:
    Dice& dice_;
};

}  // namespace kov
