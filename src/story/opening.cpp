// The opening pages: the basement, the meadow, the first Likes and the Fork.
#include "art/colours.h"
#include "art/first_half.h"
#include "core/menu.h"
#include "core/status.h"
#include "story/pages.h"

namespace kov {

namespace {

// Plays the first four pages of the story, each a free function that takes the whole game state as
// g and talks through g.con. The first two only tell the tale; the last two ask a yes-or-no
// question in a loop and act on the answer. They are joined through g.likes: page3 can add to it
// and page4 can spend from it, so page3 has to run first if its reward is to pay for the weapon.
// Price and reward are named constants used both in the printed text and in the sums, so the two
// agree.
constexpr int newsletterLikes = 5;
// Less than newsletterLikes, so a player who came with no Likes but subscribed in page3 can pay: 5
// - 3 leaves 2.
constexpr int forkPrice = 3;

}  // namespace

// At home in the basement, until the forum bites back.
void page1(Game& g) {
    g.con.line("\nIt is a fine spring day, and you are right where you belong: in your");
    g.con.line("mother's basement, posting away on the KOV forum like there's no tomorrow.");
    g.con.line("");
    g.con.picture(monitorArt);
    g.con.line("");
    g.con.pause(pauseCaps);
    g.con.line("             You: Cool story, bro. Did you write it in crayon? :rolleyes: :lol:");
    g.con.line("");
    g.con.textf("\"%s! Are you STILL on that computer? It's been nine hours!\n", g.name.c_str());
    g.con.line("Get a job and move out! I'm turning your room into a home gym!\"");
    g.con.line("");
    g.con.line("\"Not now, Mom! I'm debating important things! Someone is WRONG online!\"");
    g.con.line("");
    g.con.line("Suddenly a strange humming vibration rises from the floor beneath you.");
    g.con.line("There is a blinding flash of light, brighter than a thousand RGB keyboards,");
    g.con.line("and your vision fades to black...");
    g.con.pauseDrain(pauseLead);
}

// Waking in the meadow, where the summoner is waiting.
void page2(Game& g) {
    stats(g);
    g.con.line("You wake up lying in the soft grass of a wide, sunny meadow. The sun is");
    g.con.line("blinding: you haven't seen it since the great server migration of 2009.");
    g.con.line("The air smells fresh and clean, with none of the basement's familiar");
    g.con.line("notes of Cheeto dust, energy drink and quiet despair.");
    g.con.line("");
    g.con.line("You sit up with a splitting headache and squint around. On a boulder");
    g.con.line("nearby sits a stranger in a long grey robe. He smiles and waves at you.");
    g.con.line("\"Ah, you're finally awake! I was about to mark you as an inactive account.");
    g.con.textf("%s, Welcome to the land of KOV!\"\n", g.name.c_str());
    g.con.line("");
    g.con.line("\"Wha...? Where am I? Is this some new forum skin?\" you mutter.");
    g.con.line("");
    g.con.line("\"Allow me to explain,\" says the stranger. \"This is the Land of KOV, and I");
    g.con.line("am the one who summoned you here. I have a quest for you, and frankly, you");
    g.con.line("were the only user online at four o'clock on a Tuesday afternoon.\"");
    g.con.pause(pauseLead);
}

// The stranger's newsletter: the first Likes of the game.
void page3(Game& g) {
    stats(g);
    g.con.line("\"Here in KOV, Likes are everything,\" the stranger explains. \"They are our");
    g.con.line("money, our status and our self-worth. I need you to collect as many as you");
    g.con.line("can, so that I can finally pay off my student loans. Wizard school is NOT");
    g.con.line("cheap. Your journey will bring you plenty of chances to earn them; in fact,");
    g.con.line("I can offer you one right now.\"");
    g.con.line("");
    g.con.line("\"Uh... okay, I guess?\" you reply hesitantly.");
    g.con.line("");
    g.con.linef("\"Splendid! Subscribe to my newsletter and I'll give you %i Likes. Deal?\"",
                newsletterLikes);
    g.con.line("");
    // Only y or n sets done. Any other key prints scoldLine and goes round again, and since the
    // story text sits above the loop, just the question is repeated.
    bool done = false;
    while (!done) {
        g.con.text(KOV_YELLOW "Do you subscribe to the stranger's newsletter? (y/n)" KOV_RESET);
        // The keys and their labels are matched by position: y goes with Yes, n with No. A new
        // answer needs an entry in both strings and a branch below.
        const char c = g.con.readChoice(Question::keys("y n", "Yes|No"));
        if (isKey(c, 'y')) {
            g.con.line("You hand over your email address. The stranger scribbles it into a huge");
            g.con.line("leather-bound tome marked MAILING LIST, mutters an incantation and points");
            g.con.line("at you. A warm glow of validation washes over you, and somewhere far");
            g.con.line("away a notification chimes.");
            g.con.linef(KOV_MAGENTA "CONGRATULATIONS YOU EARNED %i LIKES!" KOV_RESET,
                        newsletterLikes);
            // The reward is added in the same branch that ends the loop, so one visit to the page
            // can pay it only once, however many wrong keys came before.
            g.likes += newsletterLikes;
            done = true;
        } else if (isKey(c, 'n')) {
            g.con.line("");
            g.con.line("\"Pfft. Your loss, n00b. Now get lost before I report you for spam.\"");
            done = true;
        } else {
            g.con.line(scoldLine);
        }
    }
    g.con.pauseDrain(pauseSpaced);
}

// The crossroads merchant and his Fork.
void page4(Game& g) {
    stats(g);
    g.con.line("Leaving the meadow, you stride down the dusty road until you reach a");
    g.con.line("crossroads. A man sits there beside a rickety wagon: the hairiest man you");
    g.con.line("have ever seen, a walking neckbeard with a face lost somewhere inside it.");
    g.con.line("\"Ahoy there, traveller!\" he hails you. \"I be Bristleworth Fuzzbottom the");
    g.con.line("Thrice-Unshaven, Esquire, purveyor of fine goods and merchant of KOV!");
    // The damage is asked of damageOf and not written into the speech, so the merchant's figure
    // follows the weapon's own if that is changed.
    g.con.linef("Would ye like a look at my warez? I've a fine Fork (%i damage)",
                damageOf(Weapon::fork));
    g.con.linef("I could sell ye for the low price of %i Likes!", forkPrice);
    g.con.line("");
    bool done = false;
    while (!done) {
        g.con.textf(KOV_YELLOW "Buy the Fork for %i Likes? (y/n)" KOV_RESET, forkPrice);
        const char c = g.con.readChoice(Question::keys("y n", "Yes|No"));
        if (isKey(c, 'y')) {
            // Exactly 3 Likes are enough and leave 0; with 2 the purchase is refused and nothing
            // changes. This test keeps the subtraction below from taking Likes under zero.
            if (g.likes >= forkPrice) {
                g.con.line("");
                g.con.linef(
                    "You hand over %i Likes and receive one (1) slightly hairy Fork. Stabby!",
                    forkPrice);
                g.equip(Weapon::fork);
                g.likes -= forkPrice;
            } else {
                g.con.line(noLikesLine);
            }
            // Set for the refused buyer as well: somebody short of Likes gets noLikesLine and
            // moves on, as asking again could not help when nothing on this page earns Likes.
            done = true;
        } else if (isKey(c, 'n')) {
            g.con.line("You'd rather not buy cutlery from a man who sheds on his merchandise.\n\n");
            done = true;
        } else {
            g.con.line(scoldLine);
        }
    }
    // Printed after either answer, bought or not, so these lines must not speak of the Fork as
    // sold.
    g.con.line("\nAs you walk away, you politely suggest that Mr. Fuzzbottom consider");
    g.con.line("investing in a razor. Possibly a lawnmower.");
    g.con.pauseDrain(pauseSpaced);
}

}  // namespace kov
