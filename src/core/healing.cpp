#include "core/healing.h"

#include "art/fairy.h"

namespace kov {

void healCheck(Game& g) {
    if (g.health >= g.maxHealth) return;
    g.con.textf("\033[36mHealth: %i/%i Likes: %i\n\033[0m", g.health, g.maxHealth, g.likes);
    g.con.line("\033[33mDo you wish to heal before continuing? (y/n)\033[0m");
    char answer = g.con.readChoice();
    if (answer == 'y' || answer == 'Y' || answer == '\n') callFairy(g);
}

namespace {

void fairyScreen(Game& g) {
    Console& c = g.con;
    c.line("\033[34m\t*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*");
    c.line("\t*  A MAGICAL FAIRY APPEARS OUT OF NOWHERE!!!  *\n");
    c.line("\t*        \"Does you require healing?\"          *");
    c.line("\t*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*^*\033[0m");
    c.picture(fairyArt);
    c.line("");
    c.textf("\033[33m\n\nHealing costs 1 Like per 2 Health. Your Health: %i/%i, Likes: %i", g.health,
            g.maxHealth, g.likes);
    c.line("\nWould you like to be healed?");
    c.line("(F)ull Healing");
    c.line("(O)ther Amount");
    c.line("(N)o Healing\033[0m");
}

void drowsyLines(Console& c) {
    c.line("\nThe fairy sprinkles some magic dust over you and you immediately");
    c.line("begin feeling drowsy. You wake up several hours later and your");
}

void rudeGesture(Console& c) { c.line("\nThe fairy flips you off with both tiny hands."); }

}  // namespace

void callFairy(Game& g) {
    Console& c = g.con;
    const int missing = g.maxHealth - g.health;
    const int fullPrice = missing / 2;
    int amount = 0;  // a failed read keeps the last amount, across passes
    bool done = false;
    while (!done) {
        fairyScreen(g);
        char answer = c.readChoice();
        if (answer == 'F' || answer == 'f') {
            if (fullPrice <= g.likes) {
                g.likes -= fullPrice;
                g.health = g.maxHealth;
                done = true;
                drowsyLines(c);
                c.line("wounds have vanished. You feel like a freshly bumped thread!");
            } else {
                rudeGesture(c);
                c.line("\"You don't have enough Likes for a full healing!\"");
            }
        } else if (answer == 'O' || answer == 'o') {
            c.textf("\033[33mHow many points would you like to heal? (you're missing %i)\n\033[0m",
                    missing);
            c.readNumber(amount);
            if (amount >= 1 && amount <= missing && amount / 2 <= g.likes) {
                g.health += amount;
                g.likes -= amount / 2;
                drowsyLines(c);
                c.line("wounds feel a good deal better. Patched up, mostly!");
                c.textf("\nYou have been healed for %i points.", amount);
                done = true;
            } else if (amount >= 1 && amount <= 99 && amount / 2 > g.likes) {
                rudeGesture(c);
                c.line("You don't have enough likes to heal that much!");
            } else if (amount > missing) {
                rudeGesture(c);
                c.line("You don't need to heal that much!");
            } else {
                c.line("Try typing a real number, you keyboard-mashing troll.");
            }
        } else if (answer == 'N' || answer == 'n') {
            c.line("\n\n\"Suit yourself\", she says, and spits on you before leaving.");
            done = true;
        }
    }
    c.line("\n");
    c.pause(pauseFairy);
}

}  // namespace kov
