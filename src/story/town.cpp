// The town of Threadbury, the Mod Squad on its doorstep, and the promotion.
#include "art/road.h"
#include "combat/fights.h"
#include "core/healing.h"
#include "core/status.h"
#include "story/pages.h"
#include "venues/venues.h"

namespace kov {

namespace {

void showTown(Game& g) {
    auto& con = g.con;
    stats(g);
    con.picture(townArt);
    con.line("");
    con.line("At last you reach Threadbury, the town the kitten spoke of. It looks like");
    con.line("a forum nobody has posted on since 2012: boarded windows, tumbleweeds and");
    con.line("one guy still arguing with himself. Still, a few stores look worth a visit.");
    con.line("");
    con.line("\033[33m(T)avern");
    con.line("(H)ouse of Forced Memes");
    con.line("(D)rop by Ye Olde Curio Shoppe");
    con.line("(C)reepy Back Alley (NO SPAM ZONE)");
    con.line("(F)art in the general direction of this dump and leave\n\033[0m");
}

}  // namespace

// The town hub: its venues as often as the player likes, until F.
void page9(Game& g) {
    auto& con = g.con;
    int done = 0;
    while (!done) {
        showTown(g);
        bool visited = true;
        switch (con.readChoice()) {
            case 't':
            case 'T':
                visitTavern(g);
                break;
            case 'h':
            case 'H':
                con.line(
                    "The doorman looks you up and down. \"Nope. Ur not dank enough. Beat it.\"");
                break;
            case 'd':
            case 'D':
                visitCurio(g);
                break;
            case 'c':
            case 'C':
                visitAlley(g);
                break;
            case 'f':
            case 'F':
                done = 1;
                visited = false;
                break;
            default:
                con.line("That's not a store, genius. Learn to read and try again.");
                visited = false;
        }
        if (visited) con.pause(pauseCaps);
    }
    con.pause(pauseSpaced);
}

namespace {

void showModSquad(Game& g) {
    auto& con = g.con;
    stats(g);
    con.line("As you leave town, three figures step out onto the road in front of you.");
    con.line("You know them from the Threadbury tavern: the three in the corner booth,");
    con.line("muttering about post counts and deleting other people's drinks. They");
    con.line("spread out across the road and strike a dramatic villainous pose.");
    con.line("");
    con.picture(modSquadBanner);
    con.line("\033[0m");
    con.line("They shout out in turn: \"PEPPER KNOTS!\" \"VERDICT!\" \"WOTNOT!\"");
    con.line("");
    con.line("\"We've been watching you, n00b. You're getting too big for your britches.");
    con.line("So we've prepared a little challenge. Succeed, and you may pass. Fail, and");
    con.line("you may as well crawl back to town and lurk there forever.\"");
}

void grovel(Game& g) {
    auto& con = g.con;
    con.line("");
    con.line("You throw yourself to the ground. \"O mighty mods! Your rules are wise,");
    con.line("your bans are just and your avatars are SO cool!\" The Mod Squad look at");
    con.line("each other and burst out laughing. Pepper Knots spits on you. Verdict");
    con.line("kicks you in the ribs. Wotnot kicks you somewhere worse. They take turns");
    con.line("punting you up and down the road for a while, then stroll back to town,");
    con.line("still chuckling, to ban somebody for using the wrong emoticon.");
    con.line("");
    con.line("\033[31mYOU HAVE TAKEN 6 DAMAGE FROM THE MOD BEATING!\033[0m");
    g.health -= 6;
    g.monster = "The Mod Squad";
    checkDead(g);
}

// Running away: the mods' triple Flare halves health, then Likes (integer
// division, truncating). Nothing checks for death here.
void tripleFlare(Game& g) {
    auto& con = g.con;
    con.line("");
    con.line("You turn on your heel and sprint away as fast as your noodle legs allow.");
    con.line("You haven't gone ten steps when a strange pink light envelops you...");
    con.line("");
    con.line("\033[31m                     \t FLARE!!!");
    con.line("\n\n\n                         FLARE!!!");
    con.line("\n\n\n                         FLARE!!!\033[0m");
    con.line("\n\n\nARGH! You've been hit with the dreaded TRIPLE FLARE!");
    con.line("\033[31mHALF YOUR HEALTH AND HALF YOUR LIKES ARE GONE!\033[0m");
    g.health /= 2;
    g.likes /= 2;
    con.line("\n\nThe Mod Squad laugh, spit on you for good measure and stroll back to town.");
}

}  // namespace

// The Mod Squad blocks the road: quiz, fight, grovel or run.
void page10(Game& g) {
    auto& con = g.con;
    int done = 0;
    healCheck(g);
    showModSquad(g);
    while (!done) {
        con.line("");
        con.line("\033[33mHow do you react?");
        con.line("(A)ccept their challenge!");
        con.line("(B)eat the power-tripping janitors senseless");
        con.line("(G)rovel at their feet and beg for mercy");
        con.line("(R)un away, screaming\033[0m");
        done = 1;
        switch (con.readChoice()) {
            case 'a':
            case 'A':
                modChal(g);
                break;
            case 'b':
            case 'B':
                modFight(g);
                break;
            case 'g':
            case 'G':
                grovel(g);
                break;
            case 'r':
            case 'R':
                tripleFlare(g);
                break;
            default:
                con.line(
                    "The mods stare at you blankly. \"That's not an option, n00b. Try again.\"");
                done = 0;
        }
    }
    con.pause(pauseSpaced);
    healCheck(g);
}

// Mirrin makes the player a mod: +20 maximum health, +20 health, +10 Likes.
// The Flare the banner promises is granted by each battle, not here.
void page11(Game& g) {
    auto& con = g.con;
    stats(g);
    con.line("With the Mod Squad dealt with, you dust yourself off and carry on down the");
    con.line("road. Before long, a familiar pink hoodie comes bouncing towards you.");
    con.picture(kittenArt);
    con.line("");
    con.textf("\033[34m\nHello %s! Good to see you alive and well! I think it's time I promoted ",
              g.name.c_str());
    con.line("you to mod!\"\033[0m");
    con.line("He waves his hand in a vaguely Jedi-ish motion and you feel a");
    con.line("surge of energy and privs course through your body!");
    con.line("");
    con.line("\033[35mCONGRATULATIONS YOU ARE NOW A MOD! YOUR MAXIMUM HEALTH HAS INCREASED BY 20");
    con.line("AND YOU HAVE BEEN GIVEN THE ABILITY TO FLARE ONCE PER BATTLE! YOU ALSO GAIN");
    con.line("10 LIKES JUST FOR BEING A MOD!\033[0m");
    g.maxHealth += 20;
    g.health += 20;
    g.likes += 10;
    con.pause(pauseSpaced);
    healCheck(g);
}

}  // namespace kov
