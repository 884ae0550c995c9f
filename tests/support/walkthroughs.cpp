#include "support/walkthroughs.h"

namespace kov::test {

// --- The first half: name to the moderator's promotion ------------------

namespace {

void opening(Walk& w) {
    w.keys("Bob\n");  // the name
    w.keys("\n");     // getName's pause
    w.banner();       // main's banner stands in for page 1's
    w.keys("\n");     // page 1: pause under the monitor
    w.keys("\n");     // page 1: the closing pause (drains the line)
    w.banner();       // page 2
    w.keys("\n");     // page 2: pause
    w.banner();       // page 3
    w.keys("y\n");    // take the 5 Likes
    w.likes += 5;
    w.keys("\n");   // pause
    w.banner();     // page 4
    w.keys("y\n");  // buy the Fork
    w.likes -= 3;
    w.arm("Fork", 2);
    w.keys("\n");  // pause
}

void road(Walk& w) {
    w.banner();     // page 5
    w.keys("k\n");  // kill Grull (life 10)
    for (int turn = 0; turn < 3; ++turn) {
        w.keys("\n");     // attack
        w.rolls({0, 2});  // Grull hits 1, the Fork hits 4
        w.health -= 1;
    }
    w.likes += 10;
    w.keys("\n");   // pause
    w.keys("n\n");  // no healing (17/20)
    w.banner();     // page 6
    w.keys("g\n");  // 5 Likes for the man in the ditch: the Broken Bottle
    w.likes -= 5;
    w.arm("Broken Bottle", 3);
    w.keys("\n");   // pause
    w.keys("n\n");  // no healing
    w.banner();     // page 7
    w.keys("k\n");  // kill the weasel (life 20 against damage 3)
    for (int turn = 0; turn < 4; ++turn) {
        w.keys("\n");     // attack
        w.rolls({0, 3});  // the weasel claws for 1, the bottle hits 6
        w.health -= 1;
    }
    w.likes += 15;
    w.keys("\n");   // pause
    w.keys("\n");   // Enter accepts the healing offer (13/20)
    w.keys("f\n");  // full healing: 7 points for 3 Likes
    w.likes -= 3;
    w.health = w.maxHealth;
    w.keys("\n");  // the fairy's pause
    w.banner();    // page 8
    w.keys("\n");  // the kitten's pause
}

void town(Walk& w) {
    w.banner();     // page 9
    w.keys("d\n");  // the novelty shop
    w.keys("p\n");  // the Floppy Dragon Flail for 10 Likes
    w.likes -= 10;
    w.arm("Floppy Dragon Flail", 4);
    w.keys("\n");   // the shop's pause
    w.keys("\n");   // the town's pause
    w.banner();     // page 9 again
    w.keys("t\n");  // the tavern
    w.keys("b\n");  // a beer: +1 maximum health
    w.likes -= 3;
    w.maxHealth += 1;
    w.health += 1;
    w.keys("\n");   // the tavern's pause
    w.keys("l\n");  // leave the tavern
    w.keys("\n");   // the town's pause
    w.banner();     // page 9 again
    w.keys("f\n");  // leave town
    w.keys("\n");   // pause
    // page 10: no healing offer at full health
    w.banner();
    w.keys("a\n");                // accept the challenge
    w.keys("mirrin\n\n");         // right, pause
    w.keys("student loans\n\n");  // right, pause
    w.keys("yes\n\n");            // right, pause
    w.likes += 20;
    w.keys("\n");  // pause
    w.banner();    // page 11: promotion to mod
    w.maxHealth += 20;
    w.health += 20;
    w.likes += 10;
    w.keys("\n");  // pause; full health, no offer
}

}  // namespace

void firstHalf(Walk& w) {
    opening(w);
    road(w);
    town(w);
}

// --- The second half ----------------------------------------------------

// Page 12: the drink and the raid on the elves, won with one Flare.
void raidTheElves(Walk& w) {
    w.banner();          // page 12
    w.keys("y\n");       // have a drink
    w.keys("y\n");       // go on the raid
    w.keys("\n");        // the raid's pause
    w.fTags += 1;        // the battle's grant
    w.keys("f\n2\n\n");  // Flare the second elf: 14 of its 25
    w.rolls({3, 0, 0});  // Flare 3 % 4 + 11; the elves hit 2 and 3
    w.fTags -= 1;
    w.health -= 5;
    for (int turn = 0; turn < 2; ++turn) {
        w.keys("2\n\n");  // the Flail hits 7: 11, 4, then down
        w.rolls({3, 0, 0});
    }
    w.health -= 5 + 2;  // both hit, then only the first
    for (int turn = 0; turn < 3; ++turn) {
        w.keys("1\n\n");  // 7 a blow into the first elf's 20
        w.rolls({3, 0, 0});
    }
    w.health -= 2 + 2;  // it hits twice more before it falls
    w.likes += 10;      // the raid's reward
    w.keys("\n");       // the episode's closing pause
}

// Page 13: a taco and a salsa.
void tacoTruck(Walk& w) {
    w.banner();     // page 13
    w.keys("\n");   // pause before the truck
    w.keys("t\n");  // a taco: +2 health for 1 Like
    w.health += 2;
    w.likes -= 1;
    w.keys("a\n");  // the salsa: +4 maximum health and health for 10 Likes
    w.maxHealth += 4;
    w.health += 4;
    w.likes -= 10;
    w.keys("d\n");  // leave
}

// Page 14: the couch, then ten points of healing by amount.
void couch(Walk& w) {
    w.banner();     // page 14
    w.keys("y\n");  // sit on the couch: half the health
    w.health /= 2;
    w.keys("\n");       // pause
    w.keys("y\n");      // heal
    w.keys("o\n10\n");  // other amount: 10 points for 5 Likes; its line break passes the pause
    w.health += 10;
    w.likes -= 5;
}

// Page 15: the robot, destroyed with a Flare and two blows.
void beatVorn(Walk& w) {
    w.banner();     // page 15
    w.keys("y\n");  // enter the shack
    w.keys("\n");   // pause before the duel
    w.fTags += 1;
    w.keys("f\n");       // Flare: 14, leaving 16
    w.rolls({3, 2, 0});  // Flare roll; the robot's phrase row and 4 damage
    w.fTags -= 1;
    w.health -= 4;
    w.keys("\n");     // pause
    w.keys("a\n\n");  // 8, leaving 8; the robot hits 4 again; pause
    w.rolls({4, 0, 0});
    w.health -= 4;
    w.keys("a\n");  // 8: destroyed
    w.rolls({4});
    w.likes += 30;
    w.keys("\n");  // the victory pause
}

// Page 16: one refusal at the door, the bar and the dancer, full healing.
void oxbowTavern(Walk& w) {
    w.banner();       // page 16
    w.keys("\n");     // pause after "Oh well."
    w.keys("n\n\n");  // refuse: -2 Likes; pause
    w.likes -= 2;
    w.keys("y\n");       // enter
    w.keys("b\ny\n\n");  // the bar: a Flare charge for 10 Likes; pause
    w.fTags += 1;
    w.likes -= 10;
    w.keys("d\ny\n\n");  // the dancer: +2 maximum health and health for 5 Likes; pause
    w.likes -= 5;
    w.maxHealth += 2;
    w.health += 2;
    w.keys("l\n");  // leave the tavern
    w.keys("\n");   // Enter accepts healing
    w.keys("f\n");  // full healing
    w.likes -= (w.maxHealth - w.health) / 2;
    w.health = w.maxHealth;
    w.keys("\n");  // the fairy's pause
}

// Page 17: ZR, worn down to 50 by three Flares and two blows.
void beatZR(Walk& w) {
    w.banner();    // page 17
    w.keys("\n");  // pause before the duel
    w.fTags += 2;
    for (int turn = 0; turn < 3; ++turn) {
        w.keys("f\n\n");     // Flare: 19 (120, 101, 82, 63); ZR hits 4; pause
        w.rolls({3, 0, 0});  // Flare roll; abuse row and damage
        w.health -= 4;
    }
    w.fTags -= 3;
    w.keys("a\n\n");  // 8, leaving 55; ZR hits 4; pause
    w.rolls({4, 0, 0});
    w.health -= 4;
    w.keys("a\n");  // 8, leaving 47: the rescue
    w.rolls({4});
    w.likes += 50;
    w.keys("\n");  // the rescue's pause
}

// Page 18: promotion to admin, one return visit to sell a piece of soul.
void becomeAdmin(Walk& w) {
    w.banner();  // page 18
    w.maxHealth += 40;
    w.health += 40;
    w.likes += 50;
    w.keys("\n");        // pause
    w.keys("n\n");       // no healing
    w.keys("r\n");       // back to the tavern
    w.keys("w\ne\n\n");  // the wizard: -2 maximum health, +4 Likes; pause
    w.maxHealth -= 2;
    w.likes += 4;
    w.keys("l\n");  // leave the tavern
    w.keys("c\n");  // continue on
}

// Page 19: the cannon, then full healing.
void buyTheCannon(Walk& w) {
    w.banner();     // page 19
    w.keys("y\n");  // buy the L.O.T.I.C.
    w.likes -= 50;
    w.arm("Low Orbit Tech Ion Cannon", 8);
    w.keys("\n");   // Enter accepts healing
    w.keys("f\n");  // full healing
    w.likes -= (w.maxHealth - w.health) / 2;
    w.health = w.maxHealth;
    w.keys("\n");  // the fairy's pause
}

// Page 20 up to the lion duel's first turn.
void meetTheLion(Walk& w) {
    w.banner();    // page 20
    w.keys("\n");  // pause after the story
    w.banner();    // the banner above the lion
    w.keys("\n");  // pause before the duel
    w.fTags += 2;
}

// Page 20: the lion felled by two Flares and seven blows of the cannon.
void beatMirrin(Walk& w) {
    meetTheLion(w);
    for (int turn = 0; turn < 2; ++turn) {
        w.keys("f\n\n");      // Flare: 24; the lion hits 8; pause
        w.rolls({7, 49, 0});  // Flare roll; ban roll 50; damage
        w.health -= 8;
    }
    w.fTags -= 2;
    for (int turn = 0; turn < 6; ++turn) {
        w.keys("a\n\n");  // 16 a blow; the lion hits 8; pause
        w.rolls({8, 49, 0});
        w.health -= 8;
    }
    w.keys("a\n");  // the last blow: 150 - 48 - 112 < 0
    w.rolls({8});
}

void secondHalf(Walk& w) {
    raidTheElves(w);
    tacoTruck(w);
    couch(w);
    beatVorn(w);
    oxbowTavern(w);
    beatZR(w);
    becomeAdmin(w);
    buyTheCannon(w);
    beatMirrin(w);
}

// Deaths: each route leaves the player on the tombstone.
void dieToTheElves(Walk& w) {
    w.banner();          // page 12
    w.keys("y\ny\n\n");  // drink, raid, pause
    // 41 health; the Flail's weakest blow never fells the second elf (25) in
    // six turns, and both elves hit their hardest: 3 + 4 a turn.
    for (int turn = 0; turn < 6; ++turn) {
        w.keys("2\n");
        w.rolls({0, 1, 1});
        if (turn < 5) w.keys("\n");  // the turn's pause
    }
}

void dieToVorn(Walk& w) {
    raidTheElves(w);
    tacoTruck(w);
    couch(w);
    w.banner();       // page 15: 25 health
    w.keys("y\n\n");  // enter, pause
    for (int turn = 0; turn < 4; ++turn) {
        w.keys("a\n\n");  // 4 a blow; the robot hits 8; pause
        w.rolls({0, 0, 4});
    }
    w.keys("a\n");  // the attack after the robot's fourth blow: the check finds -7
    w.rolls({0});
}

void dieToZR(Walk& w) {
    raidTheElves(w);
    tacoTruck(w);
    couch(w);
    beatVorn(w);
    oxbowTavern(w);
    w.banner();    // page 17: full health, 47
    w.keys("\n");  // pause
    for (int turn = 0; turn < 6; ++turn) {
        w.keys("a\n");       // 4 a blow, ZR stays above 50
        w.rolls({0, 2, 4});  // ">Abuses admin<" for 8
        if (turn < 5) w.keys("\n");
    }
}

void dieToMirrin(Walk& w) {
    raidTheElves(w);
    tacoTruck(w);
    couch(w);
    beatVorn(w);
    oxbowTavern(w);
    beatZR(w);
    becomeAdmin(w);
    buyTheCannon(w);
    meetTheLion(w);
    w.keys("a\n");  // attack; the ban roll comes up 5
    w.rolls({0, 4});
}

Walk winningGame() {
    Walk w;
    firstHalf(w);
    secondHalf(w);
    w.banner();      // page 21
    w.keys("\n\n");  // the two quit prompts
    return w;
}

Walk deathGame(void (*route)(Walk&)) {
    Walk w;
    firstHalf(w);
    route(w);
    w.keys("\n");  // the tombstone's key
    return w;
}

std::vector<NamedWalk> allWalks() {
    return {
        {"win", winningGame()},
        {"elves", deathGame(dieToTheElves)},
        {"vorn", deathGame(dieToVorn)},
        {"zr", deathGame(dieToZR)},
        {"mirrin", deathGame(dieToMirrin)},
    };
}

}  // namespace kov::test
