// The town's three venues: the tavern (beers for maximum health), the
// novelty shop (the Floppy Dragon Flail) and the back alley (a tonic that pays
// Likes and costs maximum health, and a paid favour that restores health).
#include "art/colours.h"
#include "core/menu.h"
#include "core/status.h"
#include "venues/venues.h"

namespace kov {

namespace {

// Three Likes for one point of maximum health, while the tonic pays two Likes for losing one. A
// tonic followed by a beer restores both health values and costs one Like overall. A beer at two
// Likes or less would remove that cost.
constexpr int beerPrice = 3;
constexpr int beerMaxHealth = 1;  // added to health too
constexpr int flailPrice = 10;
// Paid without any condition: drinkTonic tests neither Likes nor health before it applies the
// trade.
constexpr int tonicLikes = 2;
constexpr int tonicMaxHealthLoss = 1;  // taken from health too
// The price appears in the text as "%i Like", in the singular, so a value other than 1 also needs
// new wording in both of askFavour's messages.
constexpr int favourPrice = 1;
constexpr int favourHealth = 1;

// Text and menu only, printed by visitTavern on each pass of its loop. The price in the
// bartender's speech comes from the constant that is charged, so the two cannot drift apart.
void tavernScene(Game& g) {
    g.con.line("You shoulder your way into the Sticky Tankard, the town's only tavern.");
    g.con.line("The floor is sticky, the tables are sticky, even the bouncer looks sticky.");
    g.con.line("A bard in the corner is performing a dramatic reading of a flame war.");
    g.con.line("Two n00bs argue over whose signature GIF is bigger. A lurker watches");
    g.con.line("from the shadows and says nothing, as lurkers do. You elbow past them");
    g.con.line("all and belly up to the bar.");
    g.con.line("");
    g.con.line("\"Whaddya want, tourist?\" the bartender grunts without looking up.");
    g.con.linef("\"Beer's %i Likes. No credit, no refunds, no crying at my bar.\"", beerPrice);
    g.con.line("");
    const std::size_t menu = g.con.printed();
    g.con.line(KOV_YELLOW "(B)uy a drink");  // yellow down to "(L)eave"
    g.con.line("(L)eave this sticky dumpster fire" KOV_RESET);
    g.con.menuFrom(menu);
}

// Ends before the menu, unlike the tavern's scene, because visitCurio may put its owned notice
// between the speech and the choices.
void curioScene(Game& g) {
    g.con.line("A tiny bell tinkles as you step into Ye Olde Curio Shoppe. Behind the");
    g.con.line("counter stands a distinguished gentleman with a handlebar moustache so");
    g.con.line("magnificent it probably has its own fan forum.");
    g.con.line("\"Welcome, welcome!\" he beams, twirling one end. \"I'm afraid the n00bs");
    g.con.line("have picked my shelves clean. I have but ONE item left, and it is a gem:");
    g.con.line("the legendary Floppy Dragon Flail! It flops, it flails, it deals a");
    // The damage quoted is looked up from the weapon, the same value visitCurio compares with the
    // player's own. The sales talk and the notice therefore agree even if the Flail is changed.
    g.con.linef("whopping %i damage. Yours for a mere %i Likes, my friend.\"",
                damageOf(Weapon::flail), flailPrice);
    g.con.line("He strokes the moustache and waits. It strokes back. Probably.");
    g.con.line("");
}

// Printed once per visit, outside visitAlley's loop. The menu is kept out of it so that it can be
// repeated alone.
void alleyScene(Game& g) {
    g.con.line("You duck into a grimy alley under a hand-painted sign: NO SPAM ZONE.");
    g.con.line("Someone has spray-painted \"LOL\" under it. Next to an overflowing dumpster");
    g.con.line("lurks a shabby dealer in thick glasses and a floppy hat.");
    g.con.line("");
    g.con.line("\"Psst. Wanna try some tonic? First one's free. So is the second.\"");
    g.con.line("");
    g.con.line("Behind the dumpster you notice two strangers, sharing a soggy sandwich");
    g.con.line("and glaring at the world like it owes them Likes.");
}

// Tells the story first, then applies the trade, then checks for death. A player with 5 Likes and
// 8 of 10 health wakes with 7 Likes and 7 of 9.
void drinkTonic(Game& g) {
    g.con.line("You grab the bottle and knock back the fizzing green tonic in one gulp.");
    g.con.line("\n.....................\n");
    g.con.line("You wake up face down in the alley hours later. Your wallet is heavier,");
    g.con.line("your head is lighter and you are fairly sure you can hear colours.");
    g.con.line("Something inside you feels permanently... smaller.");
    g.con.linef(KOV_MAGENTA "\nMAXIMUM HEALTH DECREASED BY %i!",
                tonicMaxHealthLoss);  // magenta to the next line
    g.con.linef("BUT HEY, SOMEBODY SLIPPED YOU %i LIKES WHILE YOU WERE OUT!\n" KOV_RESET,
                tonicLikes);
    g.likes += tonicLikes;
    g.maxHealth -= tonicMaxHealthLoss;
    g.health -= tonicMaxHealthLoss;
    // The cause has to be set before checkDead runs, since the check reports under this name, as
    // the quiz does with its moderators. Set later, a death here would carry whatever name was
    // left from before. The health loss must also come first: a player who drinks at 1 health has
    // 0 when the check looks.
    g.monster = "Too much dubious tonic";
    checkDead(g);
    g.con.pause(pauseSpaced);
}

// The favour: returns true when it was paid for and the visit ends.
bool askFavour(Game& g) {
    g.con.line("You sidle around the dumpster towards the strangers. The taller one");
    g.con.line("stuffs the rest of the sandwich into his mouth and looks you up and");
    g.con.line("down, chewing with great suspicion.");
    g.con.line("");
    g.con.line("\"I used to be a professional thread-bumper until they automated me.\"");
    g.con.line("\"Now I do favours. Nothing's free, pal, so pay up or shove off.\"");
    g.con.line("");
    g.con.linef(KOV_YELLOW "Pay him %i Like for the favour? (y/n)" KOV_RESET, favourPrice);
    const char c = g.con.readChoice(Question::keys("y n", "Yes|No"));
    if (isKey(c, 'y')) {
        if (g.likes >= favourPrice) {
            g.con.line("He cracks his knuckles and gives you the shoulder rub of a lifetime.");
            g.con.linef(KOV_MAGENTA "YOU HAVE GAINED %i HEALTH!" KOV_RESET, favourHealth);
            g.likes -= favourPrice;
            // Only current health rises; the maximum is left alone. This is the difference from
            // the tavern's beer, which raises both.
            g.health += favourHealth;
            g.con.pause(pauseSpaced);
            return true;
        }
        // Reached only when the Likes fall short, because the paid branch has already returned.
        g.con.linef("\n\"Aw, you ain't even got %i Like?\" he whines, and turns back to his pal.",
                    favourPrice);
    } else if (isKey(c, 'n')) {
        g.con.line("\n\"Your loss, cheapskate,\" he shrugs, and goes back to his sandwich.");
    } else {
        g.con.line(townWrongKey);
    }
    return false;
}

}  // namespace

// A purchase does not end the visit, so beers can be bought in a row, with fresh stats before
// each. With 7 Likes the player buys two, going to 4 and then 1. The third request is refused, and
// that refusal ends the visit just as L does.
void visitTavern(Game& g) {
    bool done = false;
    while (!done) {
        stats(g);
        tavernScene(g);
        const char c = g.con.readChoice(Question::keys("B L", "Buy a drink|Leave"));
        if (isKey(c, 'b')) {
            if (g.likes >= beerPrice) {
                g.con.linef("\nYou buy a beer for %i Likes and chug it. WOW! Your maximum health",
                            beerPrice);
                g.con.linef("just went up by %i! Liquid courage counts, right?", beerMaxHealth);
                g.likes -= beerPrice;
                g.maxHealth += beerMaxHealth;
                // Raised together with the maximum, so a player at full health is still at full
                // health after the beer.
                g.health += beerMaxHealth;
                g.con.pause(pauseSpaced);
            } else {
                g.con.line("\"No Likes, no beer, freeloader,\" the bartender snarls, and points");
                g.con.line("at the door with a very large, very sticky finger.");
                g.con.pause(pauseSpaced);
                done = true;
            }
        } else if (isKey(c, 'l')) {
            done = true;
        } else {
            g.con.line(townWrongKey);
        }
    }
}

// Stats, speech and menu are all repeated on each pass. Buying the Flail or pressing L ends the
// visit.
void visitCurio(Game& g) {
    bool done = false;
    while (!done) {
        stats(g);
        curioScene(g);
        // Compared by damage only: anything that hits as hard as the Flail counts.
        if (g.wepDam >= damageOf(Weapon::flail)) g.con.text("ALREADY OWNED");
        const std::size_t menu = g.con.printed();
        g.con.line(KOV_YELLOW "(P)urchase Floppy Dragon Flail");  // yellow down to "(L)eave"
        g.con.line("(L)eave" KOV_RESET);
        g.con.menuFrom(menu);
        const char c = g.con.readChoice(Question::keys("P L", "Buy flail|Leave"));
        if (isKey(c, 'p')) {
            // Tested before the weapon is handed over, so the subtraction below cannot take the
            // Likes under zero.
            if (g.likes >= flailPrice) {
                g.con.linef("You purchase the Floppy Dragon Flail for %i Likes", flailPrice);
                g.equip(Weapon::flail);
                g.likes -= flailPrice;
                g.con.pause(pauseSpaced);
                done = true;
            } else {
                g.con.line("The moustache quivers with rage. \"You DARE waste my time without");
                g.con.linef("%i Likes to your name? Out, you uncultured swine! OUT!\"", flailPrice);
                g.con.pause(pauseSpaced);
            }
        } else if (isKey(c, 'l')) {
            done = true;
        } else {
            g.con.line(townWrongKey);
        }
    }
}

// The stats are shown once, before the loop, so they do not reappear when the menu returns after
// an unfinished talk with the strangers.
void visitAlley(Game& g) {
    stats(g);
    alleyScene(g);
    bool done = false;
    while (!done) {
        g.con.line("");
        const std::size_t menu = g.con.printed();
        g.con.line(KOV_YELLOW "(G)ulp down the dealer's dubious tonic");  // down to "(L)eave"
        g.con.line("(J)ust go and see what those strangers want");
        g.con.line("(L)eave" KOV_RESET);
        g.con.menuFrom(menu);
        const char c = g.con.readChoice(Question::keys("G J L", "Drink tonic|Strangers|Leave"));
        if (isKey(c, 'g')) {
            // The tonic ends the visit, so a second dose means entering the alley again.
            drinkTonic(g);
            done = true;
        } else if (isKey(c, 'j')) {
            // Only a paid favour ends the visit; after any other answer the alley's menu comes
            // back.
            if (askFavour(g)) done = true;
        } else if (isKey(c, 'l')) {
            done = true;
        } else {
            g.con.line(townWrongKey);
        }
    }
}

}  // namespace kov
