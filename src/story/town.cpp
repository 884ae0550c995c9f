// The town of Threadbury, the Mod Squad on its doorstep, and the promotion.
#include "art/colours.h"
#include "art/first_half.h"
#include "combat/fights.h"
#include "core/healing.h"
#include "core/menu.h"
#include "core/status.h"
#include "story/pages.h"
#include "venues/venues.h"

namespace kov {

namespace {

constexpr int grovelDamage = 6;
constexpr int modMaxHealth = 20;  // the promotion to mod, added to health too
constexpr int modLikes = 10;

void showTown(Game& g) {
    stats(g);
    g.con.picture(townArt);
    g.con.line("");
    g.con.line("At last you reach Threadbury, the town the kitten spoke of. It looks like");
    g.con.line("a forum nobody has posted on since 2012: boarded windows, tumbleweeds and");
    g.con.line("one guy still arguing with himself. Still, a few stores look worth a visit.");
    g.con.line("");
    const std::size_t menu = g.con.printed();
    g.con.line(KOV_YELLOW "(T)avern");  // yellow down to "(F)art"
    g.con.line("(H)ouse of Forced Memes");
    g.con.line("(D)rop by Ye Olde Curio Shoppe");
    g.con.line("(C)reepy Back Alley (NO SPAM ZONE)");
    g.con.line("(F)art in the general direction of this dump and leave\n" KOV_RESET);
    g.con.menuFrom(menu);
}

}  // namespace

// The town hub: its venues as often as the player likes, until F.
void page9(Game& g) {
    bool done = false;
    while (!done) {
        showTown(g);
        const char c = g.con.readChoice(
            Question::keys("T H D C F", "Tavern|Meme house|Curio shop|Back alley|Fart and leave"));
        bool visited = true;  // a visit ends with the town's own pause
        if (isKey(c, 't')) {
            visitTavern(g);
        } else if (isKey(c, 'h')) {
            g.con.line("The doorman looks you up and down. \"Nope. Ur not dank enough. Beat it.\"");
        } else if (isKey(c, 'd')) {
            visitCurio(g);
        } else if (isKey(c, 'c')) {
            visitAlley(g);
        } else if (isKey(c, 'f')) {
            visited = false;
            done = true;
        } else {
            g.con.line("That's not a store, genius. Learn to read and try again.");
            visited = false;
        }
        if (visited) g.con.pause(pauseCaps);
    }
    g.con.pause(pauseSpaced);
}

namespace {

void showModSquad(Game& g) {
    stats(g);
    g.con.line("As you leave town, three figures step out onto the road in front of you.");
    g.con.line("You know them from the Threadbury tavern: the three in the corner booth,");
    g.con.line("muttering about post counts and deleting other people's drinks. They");
    g.con.line("spread out across the road and strike a dramatic villainous pose.");
    g.con.line("");
    g.con.picture(modSquadBanner);  // in red, which this reset ends
    g.con.line(KOV_RESET);
    g.con.line("They shout out in turn: \"PEPPER KNOTS!\" \"VERDICT!\" \"WOTNOT!\"");
    g.con.line("");
    g.con.line("\"We've been watching you, n00b. You're getting too big for your britches.");
    g.con.line("So we've prepared a little challenge. Succeed, and you may pass. Fail, and");
    g.con.line("you may as well crawl back to town and lurk there forever.\"");
}

void grovel(Game& g) {
    g.con.line("");
    g.con.line("You throw yourself to the ground. \"O mighty mods! Your rules are wise,");
    g.con.line("your bans are just and your avatars are SO cool!\" The Mod Squad look at");
    g.con.line("each other and burst out laughing. Pepper Knots spits on you. Verdict");
    g.con.line("kicks you in the ribs. Wotnot kicks you somewhere worse. They take turns");
    g.con.line("punting you up and down the road for a while, then stroll back to town,");
    g.con.line("still chuckling, to ban somebody for using the wrong emoticon.");
    g.con.line("");
    g.con.linef(KOV_RED "YOU HAVE TAKEN %i DAMAGE FROM THE MOD BEATING!" KOV_RESET, grovelDamage);
    g.health -= grovelDamage;
    g.monster = "The Mod Squad";
    checkDead(g);
}

// Running away: the mods' triple Flare halves health, then Likes (integer
// division, truncating). Nothing checks for death here.
void tripleFlare(Game& g) {
    g.con.line("");
    g.con.line("You turn on your heel and sprint away as fast as your noodle legs allow.");
    g.con.line("You haven't gone ten steps when a strange pink light envelops you...");
    g.con.line("");
    g.con.line(KOV_RED "                     \t FLARE!!!");  // red, all three
    g.con.line("\n\n\n                         FLARE!!!");
    g.con.line("\n\n\n                         FLARE!!!" KOV_RESET);
    g.con.line("\n\n\nARGH! You've been hit with the dreaded TRIPLE FLARE!");
    g.con.line(KOV_RED "HALF YOUR HEALTH AND HALF YOUR LIKES ARE GONE!" KOV_RESET);
    g.health /= 2;
    g.likes /= 2;
    g.con.line("\n\nThe Mod Squad laugh, spit on you for good measure and stroll back to town.");
}

}  // namespace

// The Mod Squad blocks the road: quiz, fight, grovel or run.
void page10(Game& g) {
    healCheck(g);
    showModSquad(g);
    bool done = false;
    while (!done) {
        g.con.line("");
        const std::size_t menu = g.con.printed();
        g.con.line(KOV_YELLOW "How do you react?");  // yellow down to "(R)un away"
        g.con.line("(A)ccept their challenge!");
        g.con.line("(B)eat the power-tripping janitors senseless");
        g.con.line("(G)rovel at their feet and beg for mercy");
        g.con.line("(R)un away, screaming" KOV_RESET);
        g.con.menuFrom(menu);
        const char c =
            g.con.readChoice(Question::keys("A B G R", "Accept|Beat them|Grovel|Run away"));
        done = true;
        if (isKey(c, 'a')) {
            modChal(g);
        } else if (isKey(c, 'b')) {
            modFight(g);
        } else if (isKey(c, 'g')) {
            grovel(g);
        } else if (isKey(c, 'r')) {
            tripleFlare(g);
        } else {
            g.con.line("The mods stare at you blankly. \"That's not an option, n00b. Try again.\"");
            done = false;
        }
    }
    g.con.pause(pauseSpaced);
    healCheck(g);
}

// Mirrin makes the player a mod: modMaxHealth to maximum health and health,
// and modLikes.
// The Flare the banner promises is granted by each battle, not here.
void page11(Game& g) {
    stats(g);
    g.con.line("With the Mod Squad dealt with, you dust yourself off and carry on down the");
    g.con.line("road. Before long, a familiar pink hoodie comes bouncing towards you.");
    g.con.picture(kittenArt);
    g.con.line("");
    // Mirrin speaks in blue, to the reset at the end of the next line.
    g.con.textf(KOV_BLUE
                "\nHello %s! Good to see you alive and well! I think it's time I promoted ",
                g.name.c_str());
    g.con.line("you to mod!\"" KOV_RESET);
    g.con.line("He waves his hand in a vaguely Jedi-ish motion and you feel a");
    g.con.line("surge of energy and privs course through your body!");
    g.con.line("");
    // Magenta over three lines, to the reset at the end.
    g.con.linef(KOV_MAGENTA
                "CONGRATULATIONS YOU ARE NOW A MOD! YOUR MAXIMUM HEALTH HAS INCREASED BY %i",
                modMaxHealth);
    g.con.line("AND YOU HAVE BEEN GIVEN THE ABILITY TO FLARE ONCE PER BATTLE! YOU ALSO GAIN");
    g.con.linef("%i LIKES JUST FOR BEING A MOD!" KOV_RESET, modLikes);
    g.maxHealth += modMaxHealth;
    g.health += modMaxHealth;
    g.likes += modLikes;
    g.con.pause(pauseSpaced);
    healCheck(g);
}

}  // namespace kov
