// The outback road: the drinking companion, the taco truck, the couch and
// the robot's shack (pages 12 to 15).
#include "art/colours.h"
#include "art/second_half.h"
#include "combat/fights.h"
#include "core/healing.h"
#include "core/menu.h"
#include "core/status.h"
#include "story/pages.h"
#include "venues/venues.h"

namespace kov {

namespace {

// Carries the player through four roadside stops, each with its own question loop that runs until
// an accepted key sets done. The outcomes land in the shared game state g: the truck trades Likes
// for health or maximum health, and the couch halves health. The drink and the robot fight are
// handed to drinkFennick and fightVorn, and the pages do not look at how these end. The stops
// differ in what a wrong key repeats, which depends on what stands inside the loop, and only the
// couch page finishes with healCheck.
constexpr int tacoPrice = 1;
constexpr int tacoHealth = 2;
constexpr int salsaPrice = 10;
constexpr int salsaMaxHealth = 4;  // added to health too

}  // namespace

// Page 12: Fennick and his bag of homemade wine.
void page12(Game& g) {
    stats(g);
    g.con.line("Pleased as punch with your shiny new mod badge, you swagger on down the");
    g.con.line("road, locking imaginary threads for practice. Soon you come upon a scruffy");
    g.con.line("man named Fennick slumped against a fence post, sucking homemade wine out");
    g.con.line("of a plastic bag. His shirt may once have had a colour, but the stains");
    g.con.line("voted that motion down years ago.");
    g.con.line("");
    g.con.picture(companionArt);
    g.con.line("\"Oi, mod! Have a pull on the bag, it's only slightly fermented,\" he slurs.");
    g.con.line("\"What brings a shiny badge like you this far into the outback, eh?\"");
    g.con.line("");
    bool done = false;
    while (!done) {
        g.con.line(KOV_YELLOW "Have a drink with Fennick? (y/n)" KOV_RESET);
        const char c = g.con.readChoice(Question::keys("y n", "Yes|No"));
        if (isKey(c, 'y')) {
            // The whole drinking scene runs inside this call; done is set once it returns, so the
            // offer is not made twice.
            drinkFennick(g);
            done = true;
        } else if (isKey(c, 'n')) {
            g.con.line("\"Pfft. More for me then, ya stuck-up thread-locking wowser.\" He burps.");
            done = true;
        } else {
            g.con.line("Fennick squints at you. \"That ain't a y or an n, ya drongo. Try again.\"");
        }
    }
}

namespace {

// One pass of the truck: the sign, the cook, the truck's own status line
// and the menu.
void drawTacoTruck(Game& g) {
    g.con.line("\n\n");
    g.con.picture(tacoSignArt);
    g.con.line("");
    g.con.line("\n\n");
    g.con.line("Mondo leans out of the window, sweating into the salsa. \"Tacos, amigo?\"");
    // Drawn on each pass of page13's loop, after any purchase has been booked, so it is built from
    // the player's current numbers.
    statusLine(g, StatusLook::truck);
    // Taken before the first menu line is printed and given to menuFrom after the last, so the two
    // calls enclose the menu. A new choice has to be printed between them.
    const std::size_t menu = g.con.printed();
    g.con.line(KOV_YELLOW "The menu on the side of the truck reads:");  // to "(D)ecline"
    g.con.line("");
    g.con.linef("(T)acos - %i Like each", tacoPrice);
    g.con.linef("(A)dd Mondo's Famous Salsa to your tacos - %i Likes", salsaPrice);
    g.con.line("(D)ecline, your bowels have suffered enough for one game" KOV_RESET);
    g.con.menuFrom(menu);
}

// Sells one taco per call. With less than tacoPrice in hand it returns before anything is changed;
// otherwise the price comes off at the end, so a player with 1 Like is served and left with 0.
void buyTaco(Game& g) {
    if (g.likes < tacoPrice) {
        g.con.line("\nMondo leans out the window and spits on you \"You dont have any likes!\"");
        return;
    }
    g.con.linef("\nYou buy a taco for %i Like! Mmmm... tasty! " KOV_MAGENTA "HEALTH +%i!" KOV_RESET,
                tacoPrice, tacoHealth);
    if (g.health < g.maxHealth) g.health += tacoHealth;
    g.likes -= tacoPrice;
}

// Sells the salsa as a purchase of its own: the 10 Likes cover the taco in the message, and
// buyTaco is not involved, so tacoPrice and tacoHealth play no part. With 9 Likes the player is
// turned away unchanged.
void buySalsa(Game& g) {
    if (g.likes < salsaPrice) {
        g.con.line("\nMondo leans out the window and spits on you \"You dont have enough likes!\"");
        return;
    }
    g.con.linef("\nYou buy a taco with Mondo's Famous Salsa for %i Likes!", salsaPrice);
    g.con.linef(KOV_MAGENTA
                "SWEET MOTHER OF HOT SAUCE, YOUR FACE IS MELTING! MAX HEALTH +%i!" KOV_RESET,
                salsaMaxHealth);
    // Both numbers rise by the same 4, so the gap between them stays as it was: 6 of 10 becomes 10
    // of 14. Raising only the maximum would leave the player's present health untouched.
    g.maxHealth += salsaMaxHealth;
    g.health += salsaMaxHealth;
    g.likes -= salsaPrice;
}

}  // namespace

// Page 13: Mondo's taco truck, open until the player declines.
void page13(Game& g) {
    stats(g);
    g.con.line("You bid Fennick farewell, though he is in no state to hear it, and stagger");
    g.con.line("on down the road. Soon your stomach lets out a growl that would get it");
    g.con.line("banned from most forums. Come to think of it, you haven't eaten a thing");
    g.con.line("since you were zapped into the land of KOV, and Cheetos dust doesn't count.");
    g.con.line("Just then a jingling rises over the horizon. A garishly painted truck, hung");
    g.con.line("with about four hundred bells, rattles towards you at an unsafe speed and");
    g.con.line("skids to a halt right in front of you in a cloud of dust and grease. You");
    g.con.line("squint through the haze and read the sign on its side.");
    g.con.pause(pauseSpaced);
    // Only D ends the visit. Buying leaves done alone, so the player can go on as long as the
    // Likes last, and a key outside the menu draws the truck again without remark.
    bool done = false;
    while (!done) {
        drawTacoTruck(g);
        const char c = g.con.readChoice(Question::keys("T A D", "Tacos|Add salsa|Decline"));
        if (isKey(c, 't')) {
            buyTaco(g);
        } else if (isKey(c, 'a')) {
            buySalsa(g);
        } else if (isKey(c, 'd')) {
            done = true;
        }
    }
}

// Page 14: the Sofa King's couch, which costs half of the player's health.
void page14(Game& g) {
    stats(g);
    g.con.line("You pass a road sign: LURKERTON 5 MI, POP. SAD. An hour later you meet a");
    g.con.line("guy slouched on a couch in the middle of the road. \"Sup, I'm Dave, the Sofa");
    g.con.line("King,\" he drawls. \"Sofa King comfy, bro. Wanna hang out on my couch?\"");
    g.con.line("");
    bool done = false;
    // The picture is inside the loop and so comes back with the question after a wrong key, while
    // Dave's introduction above is told once.
    while (!done) {
        g.con.picture(couchArt);
        g.con.line("");
        g.con.line(KOV_YELLOW "Hang out on the Sofa King's couch? (y/n)" KOV_RESET);
        const char c = g.con.readChoice(Question::keys("y n", "Yes|No"));
        if (isKey(c, 'y')) {
            g.con.line("You flop down next to Dave. The couch makes a noise like a dying walrus");
            g.con.line("and swallows you up to the elbows. Dave hands you a brownie and puts on a");
            g.con.line("four-hour video essay about why the forum's old theme was better. You eat");
            g.con.line("the brownie. You eat another brownie. Dave is still talking.");
            g.con.line("");
            g.con.line("Somewhere around hour three the cushions start whispering to you. They");
            g.con.line("have read your post history. They say it is very, very cringe. You agree");
            g.con.line("with them, sob a little, and pass out face down in Dave's lap.");
            g.con.line("");
            g.con.line(
                "You wake up in a ditch hours later minus one shoe, both eyebrows and most of");
            g.con.line("your dignity. Dave and the couch are long gone. Your skull pounds like a");
            g.con.line("thread full of people typing in all caps.");
            g.con.line("");
            g.con.line(KOV_RED "THE SOFA KING DRUGGED YOU! HALF OF YOUR HEALTH IS GONE!" KOV_RESET);
            // Integer division drops the remainder: 9 becomes 4, and 1 becomes 0. There is no
            // checkDead on this page; the new value goes to the healCheck at its end.
            g.health /= 2;
            done = true;
        } else if (isKey(c, 'n')) {
            g.con.line(
                "\"Get a job, ya sofa-surfing lurker!\" you snap. Dave sadly hugs a cushion.");
            done = true;
        } else {
            g.con.line(roadsideWrongKey);
        }
    }
    g.con.pause(pauseSpaced);
    healCheck(g);
}

namespace {

// The shack's robot greets the player and attacks.
void enterShack(Game& g) {
    g.con.line("You push open the door. The room is mostly empty but for piles of garbage:");
    g.con.line("pizza boxes, busted keyboards and about a thousand unread PMs. In the corner");
    g.con.line("an odd robot mumbles to itself, then swivels with a grinding whine to face you.");
    g.con.line("");
    g.con.line(KOV_GREEN
               "\"GREETINGS FELLOW HUMAN. :eek: I TOO ENJOY THE DRINKING OF BEVERAGES "
               ";_;\"" KOV_RESET);
    g.con.line("");
    g.con.line("\"Uh... come again?\" you ask the robot.");
    g.con.line("");
    // The robot's green stays on over its rule-shouting, to the reset below.
    g.con.line(KOV_GREEN "\"MY POTIONS ARE TOO STRONG FOR YOU TRAVELER. :downs: LOL WUT\"");
    g.con.line("");
    g.con.line("");
    g.con.line("BZZZT! KRZZZK! \"SHOUTBOX RULE ONE: ALL CAPS. RULE TWO: DELETE THE N00B.\"");
    g.con.line("");
    // The reset goes out as a line of its own, so that the announcement of the attack below is no
    // longer green.
    g.con.line(KOV_RESET);
    g.con.line("The Robot attacks you!");
    g.con.pause(pauseSpaced);
    // Nothing follows the fight here, and page15 merely sets done afterwards, so anything that
    // depends on the result belongs in fightVorn.
    fightVorn(g);
}

}  // namespace

// Page 15: the SHOUTBOX shack, where the robot Vorn lives.
void page15(Game& g) {
    stats(g);
    bool done = false;
    // The last line of the approach runs straight into the question, so both are inside the loop.
    // A wrong key therefore tells the whole paragraph again, though stats above is not repeated.
    while (!done) {
        g.con.line("You leave Dave and his cursed upholstery behind and soon come upon a");
        g.con.line("dilapidated shack, leaning at an angle that violates several laws. It has a");
        g.con.line("sign over the door that reads: SHOUTBOX. " KOV_YELLOW
                   "Do you enter? (y/n)" KOV_RESET);
        const char c = g.con.readChoice(Question::keys("y n", "Yes|No"));
        if (isKey(c, 'y')) {
            enterShack(g);
            done = true;
        } else if (isKey(c, 'n')) {
            g.con.line("");
            g.con.line("Lurker.");
            done = true;
        } else {
            g.con.line(roadsideWrongKey);
        }
    }
}

}  // namespace kov
