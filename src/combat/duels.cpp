// The two plain duels of the road, and the helpers every fight shares.
// In a plain duel the opponent strikes first each turn and any key attacks.
#include "art/colours.h"
#include "art/fighters.h"
#include "combat/fights.h"
#include "core/status.h"

namespace kov {

namespace {

constexpr int grullLife = 10;
constexpr int grullLikes = 10;
// The weasel's life against a weapon of up to weaselWeakDamage, and above it.
constexpr int weaselWeakDamage = 1;
constexpr int weaselLife = 15;
constexpr int weaselStrongLife = 20;
constexpr int weaselLikes = 15;

// The opponent's blow of a plain duel: opponentBlowMin and the two above it.
constexpr int opponentBlowMin = 1;
constexpr int opponentBlowSpread = 3;
int opponentBlow(Game& g) {
    return g.roll() % opponentBlowSpread + opponentBlowMin;
}

void grullTurnHeader(Game& g) {
    g.con.line("");
    grullHeading(g);
    g.con.line("");
    g.con.picture(caveCreatureArt);
    stats(g);
}

void weaselTurnHeader(Game& g) {
    g.con.line("");
    g.con.picture(weaselArt);
    g.con.line("");
    statusLine(g, StatusLook::fight);
}

}  // namespace

void grullHeading(Game& g) {
    const std::size_t start = g.con.printed();
    g.con.line("                               G R U L L\t");
    g.con.figureFrom("heading", start);
}

int duelBlow(Game& g) {
    return g.roll() % (g.wepDam + 1) + g.wepDam;
}

// Grull never checks for death mid-fight: a player at zero health swings on
// until the creature drops, collects the Likes, and only then gets buried.
void fightGrull(Game& g) {
    int life = grullLife;
    while (life > 0) {
        grullTurnHeader(g);
        const std::size_t menu = g.con.printed();
        g.con.textf("GRULL's LIFE: %i", life);
        // Leaves red on: the key typed at the prompt echoes in it.
        g.con.line(KOV_YELLOW "\nYOU ARE FIGHTING GRULL! PRESS ENTER TO ATTACK!" KOV_RED);
        g.con.menuFrom(menu);
        g.con.waitKey(Question::pause("attack"));
        int taken = opponentBlow(g);
        int dealt = duelBlow(g);
        g.con.textf(KOV_RED
                    "\nGrull body-slams you with his wartiest wart for %i Damage!" KOV_RESET,
                    taken);
        g.health -= taken;
        g.con.textf(KOV_RED "\nYou hit Grull with your %s for %i damage!" KOV_RESET, g.weapon,
                    dealt);
        life -= dealt;
    }
    g.con.line(KOV_MAGENTA "\nCONGRATULATIONS YOU KILLED THAT WALKING WART FARM!");
    // Magenta again, never reset: it stays on into the pause and the next scene.
    g.con.linef("YOU EARNED %i LIKES!" KOV_MAGENTA, grullLikes);
    g.likes += grullLikes;
    g.monster = "Grull";
    checkDead(g);
}

// The weasel is checked after every claw, before the player's swing lands.
void fightWeasel(Game& g) {
    int life = g.wepDam <= weaselWeakDamage ? weaselLife : weaselStrongLife;
    while (life > 0) {
        weaselTurnHeader(g);
        const std::size_t menu = g.con.printed();
        g.con.textf("WEASEL's LIFE: %i", life);
        g.con.line(KOV_YELLOW "\nYOU ARE FIGHTING WEASEL! PRESS ENTER TO ATTACK!" KOV_RESET);
        g.con.menuFrom(menu);
        g.con.waitKey(Question::pause("attack"));
        int taken = opponentBlow(g);
        int dealt = duelBlow(g);
        // Short enough for the tombstone's first line to follow it within 80 columns.
        // Red on through the player's blow below (or the tombstone).
        g.con.textf(KOV_RED "\nScamper rakes you with flea-bitten claws for %i Damage!", taken);
        g.health -= taken;
        g.monster = "Scamper the weasel";
        checkDead(g);
        g.con.textf("\nYou hit Weasel with your %s for %i damage!\n" KOV_RESET, g.weapon, dealt);
        life -= dealt;
    }
    g.con.line("\nYou killed Weasel!");
    g.con.line(KOV_MAGENTA "\nCONGRATULATIONS YOU KILLED THAT MANGY FLEA MOTEL!");  // and below
    g.con.linef("YOU EARNED %i LIKES!" KOV_RESET, weaselLikes);
    g.likes += weaselLikes;
}

}  // namespace kov
