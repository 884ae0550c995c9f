// The road to town: Grull, the drunk in the ditch, the weasel and the kitten.
#include "art/road.h"

#include "art/fighters.h"
#include "combat/fights.h"
#include "core/healing.h"
#include "core/status.h"
#include "story/pages.h"

namespace kov {

namespace {

void showGrull(Game& g) {
    auto& con = g.con;
    stats(g);
    con.line("After leaving the crossroads you trudge for hours along the dusty road.");
    con.line("The sun beats down without mercy and your basement-pale skin starts to");
    con.line("sizzle like bacon. Spotting a big shady oak, you flop down beneath it to");
    con.line("rest legs that have not walked this far since the last LAN party.");
    con.line("");
    con.line("You are just dozing off when loud grunting and snorting echo from a cave");
    con.line("nearby. The ground shakes, pebbles rattle, and out of the darkness lumbers");
    con.line("a huge, warty creature covered in boils and bad decisions. It is the");
    con.line("biggest thing you have ever seen, and you have seen the unmoderated");
    con.line("comments section of a celebrity gossip site.");
    con.line("");
    con.line("                               G R U L L\t");
    con.line("");
    con.picture(caveCreatureArt);
    con.line("");
    con.line("\"GRULL WANT LIKES!\" the creature roars. \"GIVE GRULL LIKES, OR GRULL SMASH");
    con.line("PUNY POSTER INTO TINY PIECES AND USE PIECES AS AVATAR!\"");
    con.line("");
    con.line("\033[33mWhat do you do?\033[0m");
    con.line("\033[33m(G)ive it 5 Likes and hope it crawls back under its bridge");
    con.line("(K)ill the foul beast where it stands");
    con.text("(T)ry to tickle its belly. Maybe it's a big softie!\n\033[0m");
}

// Pays the creature off when the player can; otherwise there is no way out
// but the fight.
void payGrull(Game& g) {
    auto& con = g.con;
    if (g.likes > 4) {
        con.line("");
        con.line("You nervously toss the beast 5 Likes. Never feed the trolls, they said.");
        con.line("");
        con.line("");
        con.line("");
        con.line("This seems to pacify it. Grull stuffs the Likes somewhere you'd rather");
        con.line("not think about, and goes grumbling back into its cave.");
        g.likes -= 5;
        con.text("\n");
    } else {
        con.line("");
        con.line("\"YOU HAVE NO LIKES, BROKE LURKER!\" Grull bellows. \"GRULL SMASH YOU FOR");
        con.line("FREE!\" Looks like you'll have to fight it.");
        fightGrull(g);
    }
}

// The reckless option: the slap is shown before the pause, felt after it.
void tickleGrull(Game& g) {
    auto& con = g.con;
    con.line("");
    con.line("You reach out and tickle the beast's belly, cooing \"who's a good boy?\"");
    con.line("It is not a good boy. Grull bellows with rage, grabs you by the ankle");
    con.line("and slaps you away!\033[31m YOU HAVE TAKEN 2 DAMAGE!\033[0m");
    con.pause(pauseCaps);
    g.health -= 2;
    g.monster = "Grull";
    checkDead(g);
    con.text("\n");
}

}  // namespace

// The cave creature Grull: pay it, fight it, or annoy it.
void page5(Game& g) {
    bool done = false;
    g.monster = "Grull";
    while (!done) {
        showGrull(g);
        switch (g.con.readChoice()) {
            case 'g':
            case 'G':
                payGrull(g);
                done = true;
                break;
            case 'k':
            case 'K':
                g.con.line("Excellent choice!\n\n");
                done = true;
                fightGrull(g);
                break;
            case 't':
            case 'T':
                tickleGrull(g);
                break;
            default:
                g.con.line(scoldLine);
        }
    }
    g.con.pause(pauseSpaced);
    healCheck(g);
}

namespace {

// Returns false when the player cannot pay, so the menu comes back.
bool giveDrunkLikes(Game& g) {
    auto& con = g.con;
    if (g.likes <= 4) {
        con.line(noLikesLine);
        return false;
    }
    con.line("");
    con.line("You hand the man 5 Likes. He gazes at them as if they were his firstborn.");
    con.textf("\n\"Hey thanksh, %s, yur a pretty cool guy. You should take thish.\"\n",
              g.name.c_str());
    con.line("He rummages around in the ditch and hands you a broken bottle.");
    con.line("This might make for a decent weapon! \033[35mYOU EQUIP THE BROKEN BOTTLE.\033[0m");
    g.likes -= 5;
    g.weapon = "Broken Bottle";
    g.wepDam = 3;
    return true;
}

// Spitting on the drunk: he hits back (no death check here), and the player
// picks how it ends. Returns false when the second menu falls back to the first.
bool spitOnDrunk(Game& g) {
    auto& con = g.con;
    con.line("You hawk up a big one and spit it right on the man's forehead. Splat.");
    con.line("");
    con.line("\"Hey! Wha' wazh that for, ya shtinkin'...\" He lets rip a stream of curses");
    con.line("that would get him banned from every forum in KOV, then hurls his bottle");
    con.line("at your head. BONK! \033[31mYOU HAVE TAKEN 2 DAMAGE!\n\033[0m");
    g.health -= 2;
    con.line("\033[33mHow do you react?\n");
    con.line("(S)ilence the drunken menace for good");
    con.line("(W)alk away in disgust\033[0m");
    switch (con.readChoice()) {
        case 's':
        case 'S':
            con.line("");
            con.line("The man is far too sloshed to put up any resistance. You finish the deed");
            con.line("quickly and quietly, then stroll off down the road, humming a jaunty");
            con.line("little tune. His mother, it turns out, was never in hospital.");
            con.line("Thread locked. \033[35mYOU GAIN 3 LIKES FOR RIDDING KOV OF THIS");
            con.line("MENACE!\033[0m");
            g.likes += 3;
            return true;
        case 'w':
        case 'W':
            con.line("\nYou shake your head and walk away in disgust...");
            return true;
        default:
            return false;
    }
}

}  // namespace

// The man in the ditch, who has a broken bottle to spare for 5 Likes.
void page6(Game& g) {
    auto& con = g.con;
    bool done = false;
    stats(g);
    con.line("Having dealt with Grull, you carry on down the road, feeling quite the");
    con.line("hero. Soon a loud, wet snore drifts up from the roadside. Lying in a ditch");
    con.line("is a man in a stained tunic, surrounded by a small army of empty bottles.");
    con.line("He is cradling one more in his hand, tenderly, like a newborn baby.");
    con.line("He smells like a tavern floor and looks like he lost a flame war with a");
    con.line("haystack.\n");
    con.picture(ditchArt);
    con.line("");
    con.line("\"Hey... hey you... *hic* buddy. Pal. Frien'. Could ya shpare shum Likes?");
    con.line("My poor ol' mother ish shick in the hoshpital, an' she needsh a new...");
    con.line("*hic* ...liver. Or kidney. One of the shquishy onesh.\"\n\n");
    while (!done) {
        con.line("\033[33mWhat do you want to do?");
        con.line("(G)ive him 5 Likes");
        con.line("(S)pit on the filthy drunkard");
        con.line("(W)alk away in disgust\n\033[0m");
        switch (con.readChoice()) {
            case 'g':
            case 'G':
                done = giveDrunkLikes(g);
                break;
            case 's':
            case 'S':
                done = spitOnDrunk(g);
                break;
            case 'w':
            case 'W':
                con.line("\nYou shake your head and walk away in disgust...");
                done = true;
                break;
            default:
                break;
        }
    }
    con.pause(pauseSpaced);
    healCheck(g);
}

namespace {

void showWeasel(Game& g) {
    auto& con = g.con;
    stats(g);
    con.line("Leaving the ditch behind, you wander on down the road. Before long all");
    con.line("that fresh air catches up with your bladder, so you duck behind a large");
    con.line("bush to answer the call of nature. Mid-stream, you hear a rustle and a");
    con.line("wheezy little cough right behind you. You turn your head very slowly.");
    con.line("Standing there, licking its lips, is the mangiest weasel you have ever");
    con.line("seen. It looks like a moth-eaten sock that learned to walk.");
    con.line("");
    con.picture(weaselArt);
    con.line("");
    con.line("\"Ooh, a fresh one,\" the weasel mutters to itself, rubbing its paws.");
    con.line("\"Soft. Pasty. Never touched grass. Smells of energy drinks and Doritos.");
    con.line("And Likes in its pockets, yesss... Weasel wants. Weasel WANTS...\"");
    con.line("");
    con.line("Then it notices you staring and flashes a yellow grin. \"Hey there, friend!");
    con.line("Buddy! Old pal! How's about you and me go somewhere private and I show you");
    con.line("a neat little trick I learned? Won't hurt a bit. Weasel's honour.\"");
    con.line("\033[33m\nWhat do?\n");
    con.line("(K)ill the creepy little weasel");
    con.line("(Y)eah, sure, what's the worst that could happen?");
    con.line("(R)un away as fast as you can!\033[0m");
}

// Going along with the weasel costs 5 maximum health for good; what is left
// of the player is whole again, whatever state they were in.
void humourWeasel(Game& g) {
    auto& con = g.con;
    con.line("");
    con.picture(weaselArt);
    con.line("");
    con.line("");
    con.line("The weasel leads you behind the bush. What happens next is not fit for a");
    con.line("family-friendly forum and has been removed by a moderator. Afterwards the");
    con.line("weasel bites you somewhere that will never fully heal, cackles, and");
    con.line("scurries off into the bushes. Some things cannot be unseen.");
    con.line("\033[31mYOU HAVE SUFFERED A PERMANENT LOSS TO YOUR MAXIMUM HEALTH!\n\n\033[0m");
    g.maxHealth -= 5;
    g.health = g.maxHealth;
}

// Fleeing costs 5 health, with no death check: the fairy may still save you.
void fleeWeasel(Game& g) {
    auto& con = g.con;
    con.line("");
    con.picture(weaselArt);
    con.line("");
    con.line("You yank up your pants and run for your life, arms flailing, shrieking");
    con.line("like a dial-up modem. Sadly, you have the cardio of a houseplant, and the");
    con.line("weasel is much, much faster. It catches up in about four seconds, leaps");
    con.line("onto your back and knocks you face-first into the dirt. Then it bites you.");
    con.line("Then it scratches you. Then it bites you again, just to be thorough, and");
    con.line("finishes with a wet willy, which somehow hurts most of all. You lie in the");
    con.line("dust, wondering where it all went wrong. (Answer: the day you signed up.)");
    con.line("Your Likes are still there. Your dignity is not.");
    con.line("\033[31mYOU HAVE LOST 5 HEALTH!\033[0m");
    g.health -= 5;
    con.line("");
    con.line("Bored at last, the weasel scampers off into the bushes, leaving you bruised,");
    con.line("bitten, dusty and damp in a sorry little heap by the side of the road.");
    con.line("");
    con.line("Maybe that healing fairy everyone keeps posting about can patch you up...\n\n");
}

}  // namespace

// The weasel behind the bush: fight it, humour it, or run.
void page7(Game& g) {
    bool done = false;
    while (!done) {
        showWeasel(g);
        switch (g.con.readChoice()) {
            case 'y':
            case 'Y':
                humourWeasel(g);
                done = true;
                break;
            case 'k':
            case 'K':
                fightWeasel(g);
                done = true;
                break;
            case 'r':
            case 'R':
                fleeWeasel(g);
                done = true;
                break;
            default:
                g.con.line(scoldLine);
        }
    }
    g.con.pause(pauseSpaced);
    healCheck(g);
}

// The kitten Mirrin, who has been watching and hints at a promotion.
void page8(Game& g) {
    auto& con = g.con;
    stats(g);
    con.line("Relieved to have got away, you hurry on down the road, checking over your");
    con.line("shoulder every few steps. Before long you spot another small, furry animal");
    con.line("trotting towards you. Not again! You grip your weapon tightly, ready to");
    con.line("defend your honour, or whatever that weasel left of it...");
    con.line("...but as it comes closer you see that it is only a kitten. A kitten in a");
    con.line("pink hoodie. Your heart melts like a graphics card running Crysis.");
    con.line("");
    con.picture(kittenArt);
    con.line("");
    con.line("\033[34m\"Hi there! I'm Mirrin,\" purrs the kitten. \"I've been following your");
    con.line("exploits in the Land of KOV, and I must say, I'm impressed. Keep up the good");
    con.line("work! Collect enough Likes and I just might promote you to mod. Shiny");
    con.line("badge, ban hammer, the works. Now follow this road to the town of");
    con.line("Threadbury, and mind the mods there. They bite harder than I do. Mew!\"\033[0m");
    con.pause(pauseShort);
}

}  // namespace kov
