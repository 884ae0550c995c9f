// The Oxbow Tavern: a hub with four venues. Pockley's pool table (one game a
// visit for the Pockstick(TM)), the dancer (maximum health), Warlock Tibbet
// (the Magick Wand, soul for Likes, and nonsense) and the bar (Flare charges).
// Nothing in here can hurt the player.
#include <string_view>

#include "art/colours.h"
#include "core/menu.h"
#include "core/status.h"
#include "venues/venues.h"

namespace kov {

namespace {

// Taken before the roll and not given back on a win, so a player with 12 Likes leaves the table
// with 7 either way.
constexpr int poolStake = 5;
// With these two values 25 of the 99 possible rolls win, about one game in four. Changing either
// one changes the odds, and nothing printed in the game states them.
constexpr int poolRolls = 99;   // a game is a roll of 1..poolRolls,
constexpr int poolWinMax = 25;  // won at this or less
// Five Likes buy two points of maximum health, 2.5 a point, while a soul sale pays 2 a point.
// Selling and then dancing puts the maximum back where it was and leaves the player one Like
// poorer. Keep the dance dearer than the sale, or the pair becomes a source of free Likes.
constexpr int dancePrice = 5;
constexpr int danceMaxHealth = 2;  // added to health too
constexpr int wandPrice = 30;
// Taken from the maximum alone, unlike the dance's bonus. It is also the least maximum health at
// which oxbWizard agrees to the sale.
constexpr int soulMaxHealth = 2;
constexpr int soulLikes = 4;
constexpr int flarePrice = 10;  // one Flare charge

// Shared by the pool table and the wizard. It is a hint and not a refusal: both print it and then
// still offer the weapon.
constexpr std::string_view protipLine =
    "PROTIP: You already have an equal weapon but you can waste your money if you want";

// Text and menu only. runHub calls it on each pass, so the whole scene appears again after a venue
// as well as after an unknown key.
void hubScene(Game& g) {
    g.con.line("The tavern is dim and the smoke is thick enough to chew. By the pool");
    g.con.line("table a man in a leather vest puffs on a cigarette, daring anyone to");
    g.con.line("play him. In the middle of the room a dancer twirls to no music at all.");
    g.con.line("In a dark corner a man dressed like a wizard mutters into his beard,");
    g.con.line("and behind the bar the bartender slops out ale to a row of regulars");
    g.con.line("who have not logged off since 2009.");
    g.con.line("");
    // Taken before the first menu line is printed and handed to menuFrom after the last one. A
    // line added to the menu belongs between the two calls, and scene text belongs above them.
    const std::size_t menu = g.con.printed();
    g.con.line(KOV_YELLOW "What do you want to check out?");  // yellow down to "(L)eave"
    g.con.line("(P)ool table");
    g.con.line("(D)ancer");
    g.con.line("(W)izard");
    g.con.line("(B)ar");
    g.con.line("(L)eave" KOV_RESET);
    g.con.menuFrom(menu);
}

// Both hubs: they differ only in what they say to a key they do not know.
void runHub(Game& g, std::string_view wrongKey) {
    bool done = false;
    while (!done) {
        stats(g);
        hubScene(g);
        // The letters offered here have to match the bracketed ones in hubScene and the tests
        // below. When the output is turned into words, a menu line is led by its key only if that
        // key is in the question's list.
        const char c =
            g.con.readChoice(Question::keys("P D W B L", "Pool table|Dancer|Wizard|Bar|Leave"));
        if (isKey(c, 'p')) {
            oxbPool(g);
        } else if (isKey(c, 'd')) {
            oxbDance(g);
        } else if (isKey(c, 'w')) {
            oxbWizard(g);
        } else if (isKey(c, 'b')) {
            oxbBar(g);
        } else if (isKey(c, 'l')) {
            done = true;
        } else {
            // The loop simply goes round again, so the player sees this reply, then the stats and
            // the full scene.
            g.con.line(wrongKey);
        }
    }
}

// Plays one game to its end. The caller must already have checked that the player holds at least
// poolStake Likes, because the stake is subtracted here without a test and would otherwise take
// the count below zero.
void playPool(Game& g) {
    g.likes -= poolStake;
    g.con.linef("You slap %i Likes on the rail and pick the least warped cue on the rack.",
                poolStake);
    g.con.line("Pockley breaks and sinks three. You sink two and a bystander's drink.");
    g.con.line("It comes down to the eight ball, shot for shot, sweat for sweat, and in the");
    g.con.line("end the winner is...\n\n");
    // The remainder is 0 to 98, and adding 1 makes it 1 to 99, provided g.roll() is not negative.
    // A remainder of 24 gives 25 and wins; 25 gives 26 and loses.
    int roll = g.roll() % poolRolls + 1;
    if (roll <= poolWinMax) {
        g.con.line(KOV_MAGENTA "YOU! YOU WON THE GAME!\n" KOV_RESET);
        g.con.line("Pockley looks disgusted. \"Beginner's luck\" he snorts as he hands over the");
        g.con.line("Pockstick(TM). \"Now get lost\"");
        g.equip(Weapon::pockstick);
    } else {
        g.con.line(KOV_RED "POCKLEY! POCKLEY WON THE GAME!\n" KOV_RESET);
        // Nothing is subtracted in this branch: the likes he scoops up are the stake that left the
        // player's count before the break.
        g.con.line("\"To the victor go the spoils,\" he grins and scoops up your likes.\n");
        g.con.line("\"Rack 'em up again any time, n00b. I could use a new pair of boots.\"");
    }
    g.con.pause(pauseSpaced);
}

// The caller checks that the maximum is at least soulMaxHealth before calling. With a maximum of
// 10 and 3 Likes, the player comes out with 8 and 7. Current health is not changed here, and no
// death check is made.
void soulSale(Game& g) {
    g.con.line("You sell a piece of your soul to Warlock Tibbet!\n");
    // The colour opened here is closed by the reset in the Likes line, so the two lines must stay
    // together and in this order.
    g.con.linef(KOV_MAGENTA "MAX HEALTH DECREASED BY %i!",
                soulMaxHealth);  // magenta to the next line
    g.con.linef("Likes increased by %i!" KOV_RESET, soulLikes);
    g.maxHealth -= soulMaxHealth;
    g.likes += soulLikes;
    g.con.pause(pauseSpaced);
}

// Changes nothing in the game's state; it prints the speech and waits.
void monologue(Game& g) {
    g.con.line("\"Ahh, the arcane! Where to begin? In my youth I apprenticed under the");
    g.con.line("great Sysop Gandolf, who could ban a man with a single glance. Or was it");
    g.con.line("a single click? Hee hee! Anyway, the first rule of magick is: never feed");
    g.con.line("the trolls after midnight. The second rule is... hmm. I forget. I had it");
    g.con.line("written on a sticky thread somewhere. Did you know the ancients believed");
    g.con.line("the forum was held up on the back of a giant turtle? Ridiculous! Everyone");
    g.con.line("knows it's a server in a closet. A very mystical closet. Hee hee hee...");
    g.con.line("Where was I? Ah yes, my cat. Lovely cat. Mostly imaginary. TL;DR: magick");
    g.con.line("is real, Likes are fleeting, and you should never, ever reply-all. Now, be");
    g.con.line("a dear and fetch my pointy hat. Oh. I'm wearing it. Hee hee hee... zzz.\"");
    g.con.pause(pauseSpaced);
}

}  // namespace

void oxbTavern(Game& g) {
    runHub(g, "Lolwut?");
}

void oxbTavern2(Game& g) {
    runHub(g, "That's not even on the menu, butterfingers.");
}

// The greeting and the stats are shown once, and only the question is repeated after an unknown
// key. Both yes and no end the visit, and so does a yes without enough Likes. That is what limits
// a visit to one game.
void oxbPool(Game& g) {
    stats(g);
    g.con.line("You sidle on over to the pool table and greet the fellow standing there.");
    g.con.line("\"Pockley Jebediah Bankshot the Third,\" he drawls around his cigarette.");
    g.con.line("");
    g.con.line("\"Beat me at pool and this beauty, my Pockstick(TM), is all yours.");
    g.con.linef("Lose and I keep your stake. %i Likes a game. Take it or leave it.\"", poolStake);
    g.con.line("");
    bool done = false;
    while (!done) {
        // Compared by damage only: a weapon as strong as the prize earns the hint.
        if (g.wepDam >= damageOf(Weapon::pockstick)) g.con.line(protipLine);
        g.con.line(KOV_YELLOW "Play Pockley? (y/n)" KOV_RESET);
        g.con.line("");
        const char c = g.con.readChoice(Question::keys("y n", "Yes|No"));
        if (isKey(c, 'y')) {
            // Exactly 5 Likes is enough and leaves 0. This is the check playPool relies on.
            if (g.likes >= poolStake) {
                playPool(g);
            } else {
                g.con.line("Pockley sneers at you. \"Come back when you've got some likes, kid.\"");
            }
            done = true;
        } else if (isKey(c, 'n')) {
            g.con.line("Pockley sneers. \"Then quit blocking my light and get lost, lurker.\"");
            done = true;
        } else {
            g.con.line(oxbWrongKey);
        }
    }
}

// One dance at most per visit: a yes, paid for or not, and a no both leave the loop, and only an
// unknown key asks again. Another dance means coming back through the hub.
void oxbDance(Game& g) {
    stats(g);
    g.con.line("You wander over to the dancer. Up close there is an odd, minty smell,");
    g.con.line("as if someone mopped the dance floor with mouthwash.");
    g.con.line("");
    g.con.linef("\"Hey sugar,\" she winks. \"One dance, %i Likes. It'll do wonders for your HP.\"",
                dancePrice);
    bool done = false;
    while (!done) {
        g.con.line("");
        g.con.line(KOV_YELLOW "Buy a dance from her? (y/n)" KOV_RESET);
        g.con.line("");
        const char c = g.con.readChoice(Question::keys("y n", "Yes|No"));
        if (isKey(c, 'y')) {
            if (g.likes >= dancePrice) {
                g.likes -= dancePrice;
                g.con.linef("You hand over %i Likes and she busts out the Macarena, the Worm and a",
                            dancePrice);
                g.con.line("move the forum rules explicitly forbid. You feel weirdly invigorated.");
                g.con.linef(KOV_MAGENTA "\nYOUR MAXIMUM HEALTH HAS INCREASED BY %i!" KOV_RESET,
                            danceMaxHealth);
                // Both values rise by the same amount, so the dance does not widen the gap between
                // them: 7 of 10 becomes 9 of 12.
                g.maxHealth += danceMaxHealth;
                g.health += danceMaxHealth;
            } else {
                g.con.line(
                    "She pouts. \"Aww, you don't have enough Likes, sweetie. Come back rich.\"");
                g.con.line("She wanders away...");
                g.con.pause(pauseSpaced);
            }
            done = true;
        } else if (isKey(c, 'n')) {
            g.con.line("\"Your loss, cheapskate. I don't dance for lurkers anyway.\"");
            g.con.line("She wanders away...\n");
            done = true;
        } else {
            g.con.line(oxbWrongKey);
        }
    }
    g.con.pause(pauseSpaced);
}

// The visit ends after the song, a purchase, a soul sale, the speech or L. A refused purchase, a
// refused sale or an unknown key leaves done false, and the menu is printed again below the reply.
// The stats and the greeting are not repeated.
void oxbWizard(Game& g) {
    stats(g);
    g.con.line("You approach the strange man muttering to himself in the dark corner.");
    g.con.line("\"Greetings, traveller! I am Warlock Tibbet, purveyor of all things mystical");
    g.con.line("and arcane!\" He giggles into his sleeve for an uncomfortably long time.");
    g.con.line("\"Hee hee... ahem. So! What can old Tibbet do for you?\"");
    bool done = false;
    while (!done) {
        g.con.line("");
        const std::size_t menu = g.con.printed();
        g.con.line(KOV_YELLOW
                   "(S)ing him the forum's theme song in falsetto");  // yellow to the wand
        // The colour is reset here, not at the end of the menu, so that the hint which may follow
        // is printed plain. The next menu line has to switch yellow on again for the rest.
        g.con.linef("(B)uy Magick Wand for %i Likes" KOV_RESET, wandPrice);
        // Compared by damage only: a weapon as strong as the wand earns the hint.
        if (g.wepDam >= damageOf(Weapon::wand)) g.con.line(protipLine);
        // The key is the e inside the word because S already belongs to the song. The word output
        // knows this form and says the line as "e: Sell a piece of your soul".
        g.con.line(KOV_YELLOW "S(e)ll a piece of your soul");  // yellow down to "(L)eave"
        g.con.line("(D)iscuss the mysteries of the arcane with him");
        g.con.line("(L)eave" KOV_RESET);
        g.con.menuFrom(menu);
        g.con.line("");
        const char c =
            g.con.readChoice(Question::keys("S B e D L", "Sing|Buy wand|Sell soul|Discuss|Leave"));
        if (isKey(c, 's')) {
            g.con.line("You clear your throat and warble the KOV theme song in a shaky falsetto.");
            g.con.line("The whole tavern stops to stare. Tibbet weeps tears of pure joy.");
            g.con.line(KOV_MAGENTA
                       "CONGRATULATIONS! YOU HAVE ACHIEVED ABSOLUTELY NOTHING!" KOV_RESET);
            g.con.pause(pauseSpaced);
            done = true;
        } else if (isKey(c, 'b')) {
            // The price is tested before anything changes, so a refusal costs nothing. With 30
            // Likes the wand is sold and 0 remain; with 29 the menu returns.
            if (g.likes >= wandPrice) {
                g.con.linef("You buy the Magick Wand for %i Likes!", wandPrice);
                g.equip(Weapon::wand);
                g.likes -= wandPrice;
                g.con.pause(pauseSpaced);
                done = true;
            } else {
                g.con.line("You don't have enough Likes to buy the Magick Wand!");
            }
        } else if (isKey(c, 'e')) {
            if (g.maxHealth >= soulMaxHealth) {
                soulSale(g);
                done = true;
            } else {
                g.con.line("Doing so would result in your death.\n");
            }
        } else if (isKey(c, 'd')) {
            monologue(g);
            done = true;
        } else if (isKey(c, 'l')) {
            done = true;
        } else {
            g.con.line(oxbWrongKey);
        }
    }
}

// There is no loop: one question, one answer, then back to the hub. With 25 Likes a player can buy
// on two visits, going to 15 and then 5, and is turned down on the third.
void oxbBar(Game& g) {
    stats(g);
    g.con.line("You belly up to the bar. The bartender's name tag reads: HI, I'M GARY.");
    g.con.line("ASK ME ABOUT MY MIXTAPE. You decide not to ask about the mixtape.");
    g.con.line("");
    g.con.line("\"Psst.\" Gary holds up a blinking doohickey. \"Flare Capacitor. Lets you");
    g.con.line("Flare one extra time. Fell off the back of a server rack. Don't ask.\"");
    g.con.linef(KOV_YELLOW "Wanna buy one? Only %i Likes each! (y/n)" KOV_RESET, flarePrice);
    const char c = g.con.readChoice(Question::keys("y n", "Yes|No"));
    if (isKey(c, 'y')) {
        if (g.likes >= flarePrice) {
            g.con.linef("You buy a Flare Capacitor for %i Likes. It blinks at you approvingly.",
                        flarePrice);
            ++g.fTags;
            g.likes -= flarePrice;
        } else {
            g.con.linef("\"With WHAT, your good looks? You ain't got %i Likes, moocher.\"",
                        flarePrice);
        }
    } else {
        // Anything that is not a yes lands here, an unknown key included. The bar has no separate
        // reply for a wrong key.
        g.con.line("\"Then quit hogging my bar stool, n00b.\"");
    }
    g.con.pause(pauseSpaced);
}

}  // namespace kov
