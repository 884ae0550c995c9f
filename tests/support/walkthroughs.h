// Whole games scripted key by key and die by die, shared by the walkthrough
// tests, the end-of-input tests, the fuzzer's seeds and the benchmarks. Each
// stretch of the road appends the keys and dice it needs and keeps a model of
// the game state in step, so a test can check every page's opening banner.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kov::test {

// A scripted game: what the player types, what the dice say, and what the
// state should be as each page opens.
struct Walk {
    std::string input;
    std::vector<int> dice;
    std::vector<std::string> banners;  // status lines, in the order pages print them

    int health = 20, maxHealth = 20, likes = 0, wepDam = 1, fTags = 0;
    std::string weapon = "Weak Little Fists";

    // Typed keys, commented at the call site.
    void keys(std::string_view k) { input += k; }
    void rolls(std::initializer_list<int> r) { dice.insert(dice.end(), r); }
    // A page (or main) prints the status banner with the modelled state.
    void banner() {
        banners.push_back("Health: " + std::to_string(health) + "/" + std::to_string(maxHealth) +
                          "  Likes: " + std::to_string(likes) + "  Weapon: " + weapon +
                          "  Damage: " + std::to_string(wepDam) + "\n");
    }
    void arm(const char* name, int damage) {
        weapon = name;
        wepDam = damage;
    }
};

// The stretches of the road.
void firstHalf(Walk& w);   // the name to the promotion to mod (pages 1 to 11)
void secondHalf(Walk& w);  // the elves to the lion, all won (pages 12 to 20)
void raidTheElves(Walk& w);
void tacoTruck(Walk& w);
void couch(Walk& w);
void beatVorn(Walk& w);
void oxbowTavern(Walk& w);
void beatZR(Walk& w);
void becomeAdmin(Walk& w);
void buyTheCannon(Walk& w);
void meetTheLion(Walk& w);
void beatMirrin(Walk& w);

// Routes from page 12 into a death in each fight of the second half.
void dieToTheElves(Walk& w);
void dieToVorn(Walk& w);
void dieToZR(Walk& w);
void dieToMirrin(Walk& w);

// Whole games, from the name to their end.
Walk winningGame();                 // every page, to the final score and both quit keys
Walk deathGame(void (*route)(Walk&));  // the first half, the route, the tombstone's key

struct NamedWalk {
    const char* name;
    Walk walk;
};
// The winning game and the four deaths.
std::vector<NamedWalk> allWalks();

}  // namespace kov::test
