// The road to the end: the Oxbow Tavern, the administrator, the second
// promotion, the last shop, the lion and the final score (pages 16 to 21).
#include "art/colours.h"
#include "art/fighters.h"
#include "art/first_half.h"
#include "art/second_half.h"
#include "combat/fights.h"
#include "core/healing.h"
#include "core/menu.h"
#include "core/status.h"
#include "story/pages.h"
#include "venues/venues.h"

namespace kov {

namespace {

constexpr int snobFine = 2;
constexpr int adminMaxHealth = 40;  // the promotion to admin, added to health too
constexpr int adminLikes = 50;
constexpr int loticPrice = 50;

// The tavern door: the picture and the question. True when the player
// went in; a refusal costs snobFine Likes, never taking them below 0.
bool knockAtOxbow(Game& g) {
    g.con.line("");
    g.con.picture(tavernArt);
    g.con.line("");
    g.con.line("A few hours later you come to a roadside tavern. The sign over the door");
    g.con.line("says OXBOW CHATS. " KOV_YELLOW "Do you enter? (y/n)" KOV_RESET);
    const char c = g.con.readChoice(Question::keys("y n", "Yes|No"));
    if (isKey(c, 'y')) {
        oxbTavern(g);
        return true;
    }
    if (isKey(c, 'n')) {
        g.con.linef("\"Too good for us, are ya? That's %i Likes off for being a snob!\" a drunk",
                    snobFine);
        g.con.line("jeers from the doorway. \"Now quit lurking and get your butt into OXC!\"");
        g.likes -= snobFine;
        if (g.likes <= 0) g.likes = 0;
        g.con.pause(pauseSpaced);
    } else {
        g.con.line(oxbWrongKey);
    }
    return false;
}

}  // namespace

// Page 16: the Oxbow Tavern, which the player must enter sooner or later.
void page16(Game& g) {
    stats(g);
    g.con.line("Once again you continue on and leave it all behind you. You have left so");
    g.con.line("much behind you by now that there's a whole other game back there, and it");
    g.con.line("is probably better written than this one.");
    g.con.line("");
    g.con.line("Oh well.");
    g.con.pause(pauseSpaced);
    bool done = false;
    while (!done) done = knockAtOxbow(g);
    healCheck(g);
}

// Page 17: ZR the administrator, interrupted at his board game.
void page17(Game& g) {
    stats(g);
    g.con.line("You leave the Oxbow Tavern behind, smelling faintly of ale and regret. Round");
    g.con.line("the next bend sits ZR the administrator, hunched over a board game, pushing");
    g.con.line("tiny plastic armies across a map of the forum. He looks up as you approach.");
    g.con.line("");
    g.con.line("\"WHO DARES INTERRUPT MY GLORIOUS CONQUEST OF THE SUBFORUMS? KNOW, WORM,");
    g.con.line("THAT ALL WHO DISTURB MY CAMPAIGNS SHALL FACE THE WRATH OF MY ARMIES, MY");
    g.con.line("BANHAMMER AND MY VERY STRONGLY WORDED SITEWIDE ANNOUNCEMENTS!\"");
    g.con.line("");
    g.con.line("You stifle a laugh. \"Dude, your armies are made of plastic. And you're losing.\"");
    g.con.line("");
    g.con.line("ZR rises and flips the board over in a rage, sending tiny soldiers flying.");
    g.con.line("\"THEN YOU SHALL DIE, INSOLENT N00B! PREPARE TO BE REMOVED!\" he shrieks.");
    g.con.line("");
    g.con.pause(pauseSpaced);
    fightZR(g);
}

namespace {

// The kitten makes the player an administrator.
void promoteToAdmin(Game& g) {
    g.con.line("You stand over the remains of ZR and poke them with a stick. Yep, still gross.");
    g.con.line("You turn around to find the kitten sitting in the road, watching you.");
    g.con.line("");
    g.con.picture(kittenArt);
    g.con.line("");
    // Mirrin speaks in blue, to the reset at the end of the next line.
    g.con.textf(KOV_BLUE
                "\nHello %s! Good to see you alive and well! I think it's time I promoted ",
                g.name.c_str());
    g.con.line("you to Admin!\"\n" KOV_RESET);
    g.con.line("He waves his hand in a vaguely Jedi-ish motion and you feel a");
    g.con.line("surge of energy and privs course through your body!");
    g.con.line("");
    g.con.linef(KOV_MAGENTA
                "CONGRATULATIONS YOU ARE NOW ADMIN! YOUR MAXIMUM HEALTH HAS INCREASED BY %i!",
                adminMaxHealth);  // magenta to the next line's reset
    g.con.linef("YOU ALSO GAIN %i LIKES JUST FOR BEING AN ADMIN!" KOV_RESET, adminLikes);
    g.maxHealth += adminMaxHealth;
    g.health += adminMaxHealth;
    g.likes += adminLikes;
}

}  // namespace

// Page 18: promotion to administrator, then as many trips back to the
// Oxbow Tavern as the player likes.
void page18(Game& g) {
    stats(g);
    promoteToAdmin(g);
    g.con.pause(pauseSpaced);
    healCheck(g);
    bool done = false;
    while (!done) {
        stats(g);
        // Yellow with no reset after the menu: the player's answer echoes in
        // it, and it lasts to the next banner's cyan.
        const std::size_t menu = g.con.printed();
        g.con.line(KOV_YELLOW "Would you like to return to the Oxbow Tavern real quick?");
        g.con.line("(R)eturn to OXC");
        g.con.line("(C)ontinue on");
        g.con.menuFrom(menu);
        const char c = g.con.readChoice(Question::keys("R C", "Return|Continue"));
        if (isKey(c, 'r')) {
            oxbTavern2(g);
        } else if (isKey(c, 'c')) {
            done = true;
        }
    }
}

// Page 19: the summoner's last sale, offered once.
void page19(Game& g) {
    stats(g);
    g.con.line("You make your way on down the road. \"La la la la la dee da da,\"");
    g.con.line("you hum to yourself...");
    g.con.line("");
    g.con.line("Out of nowhere the summoner from the meadow pops up by the road, waving.");
    g.con.linef("\"%s! Good to see you! The final boss is just down the road.", g.name.c_str());
    g.con.line("A great challenge lies ahead, and frankly you look a bit underequipped.");
    g.con.line("Allow me to help you out. For a modest fee, of course.");
    g.con.linef("I happen to have for sale a " KOV_GREEN
                "Low Orbit Technically Ion Cannon" KOV_RESET "! Only %i Likes!",
                loticPrice);
    g.con.line("");
    bool done = false;
    while (!done) {
        g.con.textf(KOV_YELLOW "Buy the L.O.T.I.C. for %i Likes? (y/n)" KOV_RESET, loticPrice);
        const char c = g.con.readChoice(Question::keys("y n", "Yes|No"));
        if (isKey(c, 'y')) {
            if (g.likes >= loticPrice) {
                g.con.linef("\nYou bought the L.O.T.I.C. for %i Likes! ", loticPrice);
                g.equip(Weapon::lotic);
                g.likes -= loticPrice;
            } else {
                g.con.line(noLikesLine);
            }
            done = true;
        } else if (isKey(c, 'n')) {
            g.con.line("\"Your funeral, cheapskate. Don't come crying to me when you're a rug.\"");
            g.con.line("");
            g.con.line("");
            done = true;
        } else {
            g.con.line(scoldLine);
        }
    }
    healCheck(g);
}

// Page 20: the kitten drinks the stranger's whiskey and grows into a lion.
void page20(Game& g) {
    stats(g);
    g.con.line("You continue on down the road, the final boss surely around the next corner.");
    g.con.line("Instead you come across a hunched stranger crouched over a small animal. As");
    g.con.line("you creep closer you see that it is the kitten, Mirrin! The stranger is");
    g.con.line("feeding him strong whiskey from a saucer, and Mirrin is lapping it up. Who");
    g.con.line("gives whiskey to a kitten? You have a bad feeling about this.");
    g.con.line("");
    g.con.line("The stranger wears a filthy cloak stitched together from old forum");
    g.con.line("signatures. His fingernails are long and yellow, and he smells of spam.");
    g.con.line("");
    g.con.line("\"That's it, drink up, kitty. Drink up and grow big and strong...\"");
    g.con.line("");
    g.con.line("Startled, the stranger spots you and cowers. He points a crooked finger at");
    g.con.line("you and hisses, \"Mirrin! KILL!\"");
    g.con.line("");
    g.con.line("He scurries off into the bushes as the kitten turns to you. Mirrin grows");
    g.con.line("larger and fiercer by the second, his claws lengthening into gleaming");
    g.con.line("scimitars, and a low growl rumbles up from deep in his throat.");
    g.con.pause(pauseCaps);
    stats(g);
    g.con.picture(lionArt);
    g.con.line("");
    g.con.line(lionCubCry);
    g.con.pause(pauseCaps);
    fightMirrin(g);
}

// Page 21: the ending and the final score, which is the Likes held.
void page21(Game& g) {
    stats(g);
    g.con.line(KOV_MAGENTA "CONGRATULATIONS! YOU HAVE BEATEN KOV: QUEST FOR LIKES!" KOV_RESET);
    g.con.line("");
    g.con.line("The summoner appears in a puff of smoke, clapping. \"You did it! Huzzah! I");
    g.con.line("knew you could! Now I can finally pay off my student loans!\"");
    g.con.line("");
    g.con.line("");
    g.con.picture(fireworksArt);
    const std::size_t box = g.con.printed();
    g.con.line(KOV_GREEN "         *********************************");  // green, three rows
    g.con.textf("        ******** FINAL SCORE: %i *********\n", g.likes);
    g.con.text("         *********************************" KOV_RESET);
    g.con.figureFrom("score", box);
    g.con.line("\n\nTake a screenshot of your score and post it to KOV so we can laugh");
    g.con.line("at how bad you are at this game. LOL n00b. :rolleyes:");
    g.con.line("");
    g.con.pause(pauseQuit);
    g.con.pause(pauseQuit);
}

}  // namespace kov
