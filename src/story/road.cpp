// The road to town: Grull, the drunk in the ditch, the weasel and the kitten.
#include "art/colours.h"
#include "art/fighters.h"
#include "art/first_half.h"
#include "combat/fights.h"
#include "core/healing.h"
#include "core/menu.h"
#include "core/status.h"
#include "story/pages.h"

namespace kov {

namespace {

// Runs three encounters that offer a choice and a fourth, the kitten, that is only told. In each
// encounter the page function owns the loop, reads a key and passes it to a helper, which applies
// its damage, payment or reward directly to g. The page decides when the loop ends, except with
// the drunk, where two helpers return the decision as a bool. All three encounters close with a
// pause and then healCheck, which matters since spitting and fleeing take health without a death
// check of their own.
constexpr int grullToll = 5;
constexpr int tickleDamage = 2;
constexpr int drunkPrice = 5;
constexpr int spitDamage = 2;
// Silencing the drunk pays 3 Likes after the thrown bottle has cost 2 health; a player who hands
// over 5 Likes gets a bottle as a weapon instead.
constexpr int menaceLikes = 3;
constexpr int weaselMaxHealthLoss = 5;
constexpr int fleeDamage = 5;

// Draws the complete scene, status included, on every pass of page5's loop. After a tickle the
// player thus gets the story from the top again, with stats run on the reduced health.
void showGrull(Game& g) {
    stats(g);
    g.con.line("After leaving the crossroads you trudge for hours along the dusty road.");
    g.con.line("The sun beats down without mercy and your basement-pale skin starts to");
    g.con.line("sizzle like bacon. Spotting a big shady oak, you flop down beneath it to");
    g.con.line("rest legs that have not walked this far since the last LAN party.");
    g.con.line("");
    g.con.line("You are just dozing off when loud grunting and snorting echo from a cave");
    g.con.line("nearby. The ground shakes, pebbles rattle, and out of the darkness lumbers");
    g.con.line("a huge, warty creature covered in boils and bad decisions. It is the");
    g.con.line("biggest thing you have ever seen, and you have seen the unmoderated");
    g.con.line("comments section of a celebrity gossip site.");
    g.con.line("");
    grullHeading(g);
    g.con.line("");
    g.con.picture(caveCreatureArt);
    g.con.line("");
    g.con.line("\"GRULL WANT LIKES!\" the creature roars. \"GIVE GRULL LIKES, OR GRULL SMASH");
    g.con.line("PUNY POSTER INTO TINY PIECES AND USE PIECES AS AVATAR!\"");
    g.con.line("");
    // Marks where the menu begins, before its first line is out; menuFrom takes this mark once the
    // last line is printed. Whatever is printed between the two calls falls inside the menu.
    const std::size_t menu = g.con.printed();
    g.con.line(KOV_YELLOW "What do you do?" KOV_RESET);
    g.con.linef(KOV_YELLOW "(G)ive it %i Likes and hope it crawls back under its bridge",
                grullToll);  // yellow down to "(T)ry"
    g.con.line("(K)ill the foul beast where it stands");
    g.con.text("(T)ry to tickle its belly. Maybe it's a big softie!\n" KOV_RESET);
    g.con.menuFrom(menu);
}

// Pays the creature off when the player can; otherwise there is no way out
// but the fight.
void payGrull(Game& g) {
    // Exactly 5 Likes are enough and leave 0. With 4 the player keeps them and the fight starts
    // from in here, so page5 need not know which way it went and ends its loop in both cases.
    if (g.likes >= grullToll) {
        g.con.line("");
        g.con.linef("You nervously toss the beast %i Likes. Never feed the trolls, they said.",
                    grullToll);
        g.con.line("");
        g.con.line("");
        g.con.line("");
        g.con.line("This seems to pacify it. Grull stuffs the Likes somewhere you'd rather");
        g.con.line("not think about, and goes grumbling back into its cave.");
        g.likes -= grullToll;
        g.con.text("\n");
    } else {
        g.con.line("");
        g.con.line("\"YOU HAVE NO LIKES, BROKE LURKER!\" Grull bellows. \"GRULL SMASH YOU FOR");
        g.con.line("FREE!\" Looks like you'll have to fight it.");
        fightGrull(g);
    }
}

// The reckless option: the slap is shown before the pause, felt after it.
void tickleGrull(Game& g) {
    g.con.line("");
    g.con.line("You reach out and tickle the beast's belly, cooing \"who's a good boy?\"");
    g.con.line("It is not a good boy. Grull bellows with rage, grabs you by the ankle");
    g.con.linef("and slaps you away!" KOV_RED " YOU HAVE TAKEN %i DAMAGE!" KOV_RESET, tickleDamage);
    g.con.pause(pauseCaps);
    // The loss must come before checkDead, or the check would see the health from before the slap:
    // 2 health becomes 0, and that is what gets checked.
    g.health -= tickleDamage;
    g.monster = "Grull";
    // This check is needed on the spot, as tickling does not end page5's loop. Each further try
    // costs another 2, so three in a row take 6 health before the page reaches healCheck.
    checkDead(g);
    g.con.text("\n");
}

}  // namespace

// The cave creature Grull: pay it, fight it, or annoy it.
void page5(Game& g) {
    // Set before the first showGrull and before any of the choices, so the name is in place on
    // every path, the fight included.
    g.monster = "Grull";
    bool done = false;
    while (!done) {
        showGrull(g);
        const char c = g.con.readChoice(Question::keys("G K T", "Give Likes|Kill it|Tickle it"));
        if (isKey(c, 'g')) {
            payGrull(g);
            done = true;
        } else if (isKey(c, 'k')) {
            g.con.line("Excellent choice!\n\n");
            fightGrull(g);
            done = true;
        } else if (isKey(c, 't')) {
            // The one menu choice that does not set done: the scene comes back and the player
            // still has to pay or fight.
            tickleGrull(g);
        } else {
            g.con.line(scoldLine);
        }
    }
    g.con.pause(pauseSpaced);
    healCheck(g);
}

namespace {

// Returns false when the player cannot pay, so the menu comes back.
bool giveDrunkLikes(Game& g) {
    // Checked before a word of thanks or any change, so a player with 4 Likes still has all 4 and
    // no bottle when the menu returns. With 5 the trade goes through and leaves 0.
    if (g.likes < drunkPrice) {
        g.con.line(noLikesLine);
        return false;
    }
    g.con.line("");
    g.con.linef("You hand the man %i Likes. He gazes at them as if they were his firstborn.",
                drunkPrice);
    g.con.textf("\n\"Hey thanksh, %s, yur a pretty cool guy. You should take thish.\"\n",
                g.name.c_str());
    g.con.line("He rummages around in the ditch and hands you a broken bottle.");
    g.con.line("This might make for a decent weapon! " KOV_MAGENTA
               "YOU EQUIP THE BROKEN BOTTLE." KOV_RESET);
    g.likes -= drunkPrice;
    g.equip(Weapon::bottle);
    return true;
}

// Spitting on the drunk: he hits back (no death check here), and the player
// picks how it ends. Returns false when the second menu falls back to the first.
bool spitOnDrunk(Game& g) {
    g.con.line("You hawk up a big one and spit it right on the man's forehead. Splat.");
    g.con.line("");
    g.con.line("\"Hey! Wha' wazh that for, ya shtinkin'...\" He lets rip a stream of curses");
    g.con.line("that would get him banned from every forum in KOV, then hurls his bottle");
    g.con.linef("at your head. BONK! " KOV_RED "YOU HAVE TAKEN %i DAMAGE!\n" KOV_RESET, spitDamage);
    // Taken before the second menu is shown, so it is lost whatever the answer. A key other than S
    // or W leads back to the first menu, and spitting again costs another 2: from 10 health, two
    // rounds leave 6.
    g.health -= spitDamage;
    const std::size_t menu = g.con.printed();
    g.con.line(KOV_YELLOW "How do you react?\n");  // yellow down to "(W)alk away"
    g.con.line("(S)ilence the drunken menace for good");
    g.con.line("(W)alk away in disgust" KOV_RESET);
    g.con.menuFrom(menu);
    // Read once, without a loop: a wrong key is not asked again here but falls through both tests
    // to the false at the end.
    const char c = g.con.readChoice(Question::keys("S W", "Silence him|Walk away"));
    if (isKey(c, 's')) {
        g.con.line("");
        g.con.line("The man is far too sloshed to put up any resistance. You finish the deed");
        g.con.line("quickly and quietly, then stroll off down the road, humming a jaunty");
        g.con.line("little tune. His mother, it turns out, was never in hospital.");
        g.con.linef("Thread locked. " KOV_MAGENTA "YOU GAIN %i LIKES FOR RIDDING KOV OF THIS",
                    menaceLikes);  // magenta to the next line's reset
        g.con.line("MENACE!" KOV_RESET);
        // The true that follows ends page6's loop, so the reward cannot be collected twice on one
        // visit.
        g.likes += menaceLikes;
        return true;
    }
    if (isKey(c, 'w')) {
        g.con.line("\nYou shake your head and walk away in disgust...");
        return true;
    }
    return false;
}

}  // namespace

// The man in the ditch, who has a broken bottle to spare for drunkPrice.
void page6(Game& g) {
    stats(g);
    g.con.line("Having dealt with Grull, you carry on down the road, feeling quite the");
    g.con.line("hero. Soon a loud, wet snore drifts up from the roadside. Lying in a ditch");
    g.con.line("is a man in a stained tunic, surrounded by a small army of empty bottles.");
    g.con.line("He is cradling one more in his hand, tenderly, like a newborn baby.");
    g.con.line("He smells like a tavern floor and looks like he lost a flame war with a");
    g.con.line("haystack.\n");
    g.con.picture(ditchArt);
    g.con.line("");
    g.con.line("\"Hey... hey you... *hic* buddy. Pal. Frien'. Could ya shpare shum Likes?");
    g.con.line("My poor ol' mother ish shick in the hoshpital, an' she needsh a new...");
    g.con.line("*hic* ...liver. Or kidney. One of the shquishy onesh.\"\n\n");
    bool done = false;
    while (!done) {
        // Read inside the loop, since each pass prints its menu further on in the output; a mark
        // kept from the first pass would lie before everything printed since.
        const std::size_t menu = g.con.printed();
        g.con.line(KOV_YELLOW "What do you want to do?");  // yellow down to "(W)alk away"
        g.con.linef("(G)ive him %i Likes", drunkPrice);
        g.con.line("(S)pit on the filthy drunkard");
        g.con.line("(W)alk away in disgust\n" KOV_RESET);
        g.con.menuFrom(menu);
        // Any other key shows the menu again without a word.
        const char c =
            g.con.readChoice(Question::keys("G S W", "Give Likes|Spit on him|Walk away"));
        if (isKey(c, 'g')) {
            // The helper's answer becomes done: false for too few Likes brings the menu back,
            // where spitting and walking away need no payment.
            done = giveDrunkLikes(g);
        } else if (isKey(c, 's')) {
            done = spitOnDrunk(g);
        } else if (isKey(c, 'w')) {
            g.con.line("\nYou shake your head and walk away in disgust...");
            done = true;
        }
    }
    g.con.pause(pauseSpaced);
    // Gets the health as the thrown bottle left it, which may be zero or less: 1 health becomes
    // -1. It runs after every ending, walking away included.
    healCheck(g);
}

namespace {

// Prints the whole encounter anew on each pass of page7's loop, status included. As every key on
// the menu ends the loop, a second showing comes only after a wrong key.
void showWeasel(Game& g) {
    stats(g);
    g.con.line("Leaving the ditch behind, you wander on down the road. Before long all");
    g.con.line("that fresh air catches up with your bladder, so you duck behind a large");
    g.con.line("bush to answer the call of nature. Mid-stream, you hear a rustle and a");
    g.con.line("wheezy little cough right behind you. You turn your head very slowly.");
    g.con.line("Standing there, licking its lips, is the mangiest weasel you have ever");
    g.con.line("seen. It looks like a moth-eaten sock that learned to walk.");
    g.con.line("");
    g.con.picture(weaselArt);
    g.con.line("");
    g.con.line("\"Ooh, a fresh one,\" the weasel mutters to itself, rubbing its paws.");
    g.con.line("\"Soft. Pasty. Never touched grass. Smells of energy drinks and Doritos.");
    g.con.line("And Likes in its pockets, yesss... Weasel wants. Weasel WANTS...\"");
    g.con.line("");
    g.con.line("Then it notices you staring and flashes a yellow grin. \"Hey there, friend!");
    g.con.line("Buddy! Old pal! How's about you and me go somewhere private and I show you");
    g.con.line("a neat little trick I learned? Won't hurt a bit. Weasel's honour.\"");
    const std::size_t menu = g.con.printed();
    g.con.line(KOV_YELLOW "\nWhat do?\n");  // yellow down to "(R)un away"
    g.con.line("(K)ill the creepy little weasel");
    g.con.line("(Y)eah, sure, what's the worst that could happen?");
    g.con.line("(R)un away as fast as you can!" KOV_RESET);
    g.con.menuFrom(menu);
}

// Going along with the weasel costs weaselMaxHealthLoss maximum health for good; what is left
// of the player is whole again, whatever state they were in.
void humourWeasel(Game& g) {
    g.con.line("");
    g.con.picture(weaselArt);
    g.con.line("");
    g.con.line("");
    g.con.line("The weasel leads you behind the bush. What happens next is not fit for a");
    g.con.line("family-friendly forum and has been removed by a moderator. Afterwards the");
    g.con.line("weasel bites you somewhere that will never fully heal, cackles, and");
    g.con.line("scurries off into the bushes. Some things cannot be unseen.");
    g.con.line(KOV_RED "YOU HAVE SUFFERED A PERMANENT LOSS TO YOUR MAXIMUM HEALTH!\n\n" KOV_RESET);
    // The order matters: the maximum is lowered first and health is then set to it. With 12 of 20
    // the player ends on 15 of 15, and with 18 of 20 also on 15, so a healthy player loses by it.
    // The other way round, health would stand at the old 20 above a maximum of 15.
    g.maxHealth -= weaselMaxHealthLoss;
    g.health = g.maxHealth;
}

// Fleeing costs fleeDamage health, with no death check: the fairy may still save you.
void fleeWeasel(Game& g) {
    g.con.line("");
    g.con.picture(weaselArt);
    g.con.line("");
    g.con.line("You yank up your pants and run for your life, arms flailing, shrieking");
    g.con.line("like a dial-up modem. Sadly, you have the cardio of a houseplant, and the");
    g.con.line("weasel is much, much faster. It catches up in about four seconds, leaps");
    g.con.line("onto your back and knocks you face-first into the dirt. Then it bites you.");
    g.con.line("Then it scratches you. Then it bites you again, just to be thorough, and");
    g.con.line("finishes with a wet willy, which somehow hurts most of all. You lie in the");
    g.con.line("dust, wondering where it all went wrong. (Answer: the day you signed up.)");
    g.con.line("Your Likes are still there. Your dignity is not.");
    g.con.linef(KOV_RED "YOU HAVE LOST %i HEALTH!" KOV_RESET, fleeDamage);
    // Subtracted in full with no floor, so 4 health becomes -1. On this path page7 only pauses
    // before healCheck receives that value, so the call at the end of the page must stay.
    g.health -= fleeDamage;
    g.con.line("");
    g.con.line("Bored at last, the weasel scampers off into the bushes, leaving you bruised,");
    g.con.line("bitten, dusty and damp in a sorry little heap by the side of the road.");
    g.con.line("");
    g.con.line("Maybe that healing fairy everyone keeps posting about can patch you up...\n\n");
}

}  // namespace

// The weasel behind the bush: fight it, humour it, or run.
void page7(Game& g) {
    // K, Y and R each end the loop after one helper or fight, so the player meets just one of the
    // three outcomes; other keys are scolded and bring the scene back.
    bool done = false;
    while (!done) {
        showWeasel(g);
        const char c = g.con.readChoice(Question::keys("K Y R", "Kill it|Go with it|Run away"));
        if (isKey(c, 'y')) {
            humourWeasel(g);
            done = true;
        } else if (isKey(c, 'k')) {
            fightWeasel(g);
            done = true;
        } else if (isKey(c, 'r')) {
            fleeWeasel(g);
            done = true;
        } else {
            g.con.line(scoldLine);
        }
    }
    g.con.pause(pauseSpaced);
    healCheck(g);
}

// The kitten Mirrin, who has been watching and hints at a promotion.
void page8(Game& g) {
    // This page asks nothing and touches no Likes, health or weapon of its own; the promotion is
    // only spoken of. It closes with a pause and no healCheck, there being no loss here to look
    // at.
    stats(g);
    g.con.line("Relieved to have got away, you hurry on down the road, checking over your");
    g.con.line("shoulder every few steps. Before long you spot another small, furry animal");
    g.con.line("trotting towards you. Not again! You grip your weapon tightly, ready to");
    g.con.line("defend your honour, or whatever that weasel left of it...");
    g.con.line("...but as it comes closer you see that it is only a kitten. A kitten in a");
    g.con.line("pink hoodie. Your heart melts like a graphics card running Crysis.");
    g.con.line("");
    g.con.picture(kittenArt);
    g.con.line("");
    // Mirrin speaks in blue, to the reset at the end of her speech.
    g.con.line(KOV_BLUE "\"Hi there! I'm Mirrin,\" purrs the kitten. \"I've been following your");
    g.con.line("exploits in the Land of KOV, and I must say, I'm impressed. Keep up the good");
    g.con.line("work! Collect enough Likes and I just might promote you to mod. Shiny");
    g.con.line("badge, ban hammer, the works. Now follow this road to the town of");
    g.con.line("Threadbury, and mind the mods there. They bite harder than I do. Mew!\"" KOV_RESET);
    g.con.pause(pauseShort);
}

}  // namespace kov
