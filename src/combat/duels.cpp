// The two plain duels of the road, and the helpers every fight shares.
// In a plain duel the opponent strikes first each turn and any key attacks.
#include "art/fighters.h"
#include "combat/fights.h"
#include "core/status.h"

namespace kov {

namespace {

constexpr int grullLikes = 10;
constexpr int weaselLikes = 15;

// The opponent's blow of a plain duel: 1 to 3.
int opponentBlow(Game& g) {
    return g.roll() % 3 + 1;
}

void grullTurnHeader(Game& g) {
    g.con.line("");
    g.con.line("                               G R U L L\t");
    g.con.line("");
    g.con.picture(caveCreatureArt);
    stats(g);
}

void weaselTurnHeader(Game& g) {
    g.con.line("");
    g.con.picture(weaselArt);
    g.con.line("");
    fightStatus(g);
}

}  // namespace

void fightStatus(Game& g) {
    g.con.textf("\033[36m\n\nHealth: %i  Likes: %i  Weapon: %s  Damage: %i\n", g.health, g.likes,
                g.weapon, g.wepDam);
    g.con.line("------------------------------------------------------------\033[0m");
    g.con.line("\n");
}

int duelBlow(Game& g) {
    return g.roll() % (g.wepDam + 1) + g.wepDam;
}

// Grull never checks for death mid-fight: a player at zero health swings on
// until the creature drops, collects the Likes, and only then gets buried.
void fightGrull(Game& g) {
    int life = 10;
    while (life > 0) {
        grullTurnHeader(g);
        g.con.textf("GRULL's LIFE: %i", life);
        g.con.line("\033[33m\nYOU ARE FIGHTING GRULL! PRESS ENTER TO ATTACK!\033[31m");
        g.con.waitKey();
        int taken = opponentBlow(g);
        int dealt = duelBlow(g);
        g.con.textf("\033[31m\nGrull body-slams you with his wartiest wart for %i Damage!\033[0m",
                    taken);
        g.health -= taken;
        g.con.textf("\033[31m\nYou hit Grull with your %s for %i damage!\033[0m", g.weapon, dealt);
        life -= dealt;
    }
    g.con.line("\033[35m\nCONGRATULATIONS YOU KILLED THAT WALKING WART FARM!");
    g.con.line("YOU EARNED 10 LIKES!\033[35m");
    g.likes += grullLikes;
    g.monster = "Grull";
    checkDead(g);
}

// The weasel is checked after every claw, before the player's swing lands.
void fightWeasel(Game& g) {
    int life = g.wepDam <= 1 ? 15 : 20;
    while (life > 0) {
        weaselTurnHeader(g);
        g.con.textf("WEASEL's LIFE: %i", life);
        g.con.line("\033[33m\nYOU ARE FIGHTING WEASEL! PRESS ENTER TO ATTACK!\033[0m");
        g.con.waitKey();
        int taken = opponentBlow(g);
        int dealt = duelBlow(g);
        // Short enough for the tombstone's first line to follow it within 80 columns.
        g.con.textf("\033[31m\nScamper rakes you with flea-bitten claws for %i Damage!", taken);
        g.health -= taken;
        g.monster = "Scamper the weasel";
        checkDead(g);
        g.con.textf("\nYou hit Weasel with your %s for %i damage!\n\033[0m", g.weapon, dealt);
        life -= dealt;
    }
    g.con.line("\nYou killed Weasel!");
    g.con.line("\033[35m\nCONGRATULATIONS YOU KILLED THAT MANGY FLEA MOTEL!");
    g.con.line("YOU EARNED 15 LIKES!\033[0m");
    g.likes += weaselLikes;
}

}  // namespace kov
