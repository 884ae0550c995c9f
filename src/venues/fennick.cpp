// A drink with Fennick, and what comes of it: a raid on the elves' camp
// (their two sentries, then raidLikes), or a beating that costs refusalLoss
// maximum health for good.
#include "art/colours.h"
#include "combat/fights.h"
#include "core/menu.h"
#include "core/status.h"
#include "venues/venues.h"

namespace kov {

namespace {

// Both the banner in raid and the addition to g.likes use this constant, so the number shown and
// the number granted stay the same.
constexpr int raidLikes = 10;
// Taken from maximum health and from current health alike, and printed in the banner of refuse.
constexpr int refusalLoss = 2;

// Prints the story only and changes no health or Likes; the choice it leads up to is asked by
// drinkFennick.
void shareDrink(Game& g) {
    g.con.line("You plop down in the dirt beside the scruffy man. \"Name's Fennick,\" he");
    g.con.line("burps, and hands you the bag. The wine tastes like feet and regret, so");
    g.con.line("naturally you keep drinking. An hour or two of terrible stories later");
    g.con.line("the outback is spinning gently and you feel it right down to your toes.");
    g.con.line("");
    g.con.line("Fennick leans over, breath like a distillery. \"Psst. Got some news for ya.\"");
    g.con.line("");
    g.con.line("\"Whuzzat?\" you slur, squinting at whichever of the three Fennicks is real.");
    g.con.line("");
    g.con.line("\"Elves got a camp just over that hill, full of loot and unguarded Likes.");
    g.con.line("Let's go raid it! You and me, buddy. What could possibly go wrong?\"");
}

// The reward depends on order: the Likes are added only once fightElves has returned. If the run
// ends during the fight with a RunEnded exception, the victory text and the Likes below are
// skipped.
void raid(Game& g) {
    stats(g);
    g.con.line("You and Fennick stagger up the hill, shushing each other loudly. At the");
    g.con.line("top you drop to your bellies and crawl the rest of the way, giggling.");
    g.con.line("Below you lies the elves' camp: tents, a campfire, a mountain of loot");
    g.con.line("and a banner that reads NO HUMANS ALLOWED (THIS MEANS YOU, FENNICK).");
    g.con.line("");
    g.con.line("\"Right,\" Fennick whispers, pointing with the wine bag. \"Three sentries.");
    g.con.line("One by the fire, two by the loot tent. We gotta take 'em out before the");
    g.con.line("rest wake up, or we're elf chow.\"");
    g.con.line("");
    g.con.line("\"I'll get the one by the fire,\" he says, and rolls away into the dark,");
    g.con.line("leaving you the two by the tent. Typical. You grip your weapon and charge.");
    g.con.pause(pauseSpaced);
    fightElves(g);
    g.con.line("You wipe off your weapon as Fennick stumbles back, dragging a sack of");
    g.con.line("loot and most of the elves' wine cellar. Then the whole camp wakes up");
    g.con.line("screaming and the two of you leg it back over the hill, laughing like");
    g.con.line("idiots. Fennick splits the Likes with you, then passes out mid-sentence.");
    g.con.line("");
    g.con.linef(KOV_MAGENTA "NICE RAID, YOU MAGNIFICENT HOOLIGAN! YOU GAIN %i LIKES!" KOV_RESET,
                raidLikes);
    g.con.line("");
    // Added on top of what the player already has: 7 Likes become 17.
    g.likes += raidLikes;
}

// Lowers the maximum for good, where an ordinary hit would lower only current health.
void refuse(Game& g) {
    g.con.line("Fennick's face falls. \"No? NO? I share my finest bag of wine with ya and");
    g.con.line("this is the thanks I get?\" He staggers to his feet, sways, and swings the");
    g.con.line("bag at your head. It connects with a wet SPLOOSH. While you are still");
    g.con.line("seeing stars he kicks you in the shins, then somewhere much worse, and");
    g.con.line("finishes with a headbutt that hurts him at least as much as it hurts you.");
    g.con.line("\"Narc!\" he spits, and wobbles off into the outback, leaving you in a");
    g.con.line("puddle of cheap wine and shame, aching in places you didn't know you had.");
    g.con.line("");
    g.con.linef(KOV_RED "YOU HAVE SUFFERED A PERMANENT LOSS OF %i MAXIMUM HEALTH!" KOV_RESET,
                refusalLoss);
    // Both values drop by the same amount, so health that was within the maximum stays within it:
    // 20 of 20 becomes 18 of 18, and 5 of 20 becomes 3 of 18.
    g.maxHealth -= refusalLoss;
    g.health -= refusalLoss;
    g.con.line("");
    g.con.line("Lesson learned: never drink with a man who carries his wine in a bag.");
    g.con.line("");
}

}  // namespace

// Shows the status and the story once, then asks until the answer is y or n. Exactly one of raid
// and refuse runs per visit, and either way the closing pause follows, unless an exception ends
// the run first.
void drinkFennick(Game& g) {
    stats(g);
    shareDrink(g);
    bool done = false;
    while (!done) {
        g.con.line("");
        g.con.line(KOV_YELLOW "Go raid the elves' camp with Fennick? (y/n)" KOV_RESET);
        // The keys and their labels are listed in the same order, and each key needs its own isKey
        // branch below.
        const char c = g.con.readChoice(Question::keys("y n", "Yes|No"));
        if (isKey(c, 'y')) {
            raid(g);
            done = true;
        } else if (isKey(c, 'n')) {
            refuse(g);
            done = true;
        } else {
            // Leaves done false, so only the question is printed again, not the status or the
            // story.
            g.con.line("\"Yes or no, genius. Quit trying to break the game,\" Fennick hiccups.");
        }
    }
    g.con.pause(pauseSpaced);
}

}  // namespace kov
