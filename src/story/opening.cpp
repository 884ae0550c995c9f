// The opening pages: the basement, the meadow, the first Likes and the Fork.
#include "art/road.h"
#include "core/status.h"
#include "story/pages.h"

namespace kov {

// At home in the basement, until the forum bites back.
void page1(Game& g) {
    auto& con = g.con;
    con.line("\nIt is a fine spring day, and you are right where you belong: in your");
    con.line("mother's basement, posting away on the KOV forum like there's no tomorrow.");
    con.line("");
    con.picture(monitorArt);
    con.line("");
    con.pause(pauseCaps);
    con.line("             You: Cool story, bro. Did you write it in crayon? :rolleyes: :lol:");
    con.line("");
    con.textf("\"%s! Are you STILL on that computer? It's been nine hours!\n", g.name.c_str());
    con.line("Get a job and move out! I'm turning your room into a home gym!\"");
    con.line("");
    con.line("\"Not now, Mom! I'm debating important things! Someone is WRONG online!\"");
    con.line("");
    con.line("Suddenly a strange humming vibration rises from the floor beneath you.");
    con.line("There is a blinding flash of light, brighter than a thousand RGB keyboards,");
    con.line("and your vision fades to black...");
    con.pauseDrain(pauseLead);
}

// Waking in the meadow, where the summoner is waiting.
void page2(Game& g) {
    auto& con = g.con;
    stats(g);
    con.line("You wake up lying in the soft grass of a wide, sunny meadow. The sun is");
    con.line("blinding: you haven't seen it since the great server migration of 2009.");
    con.line("The air smells fresh and clean, with none of the basement's familiar");
    con.line("notes of Cheeto dust, energy drink and quiet despair.");
    con.line("");
    con.line("You sit up with a splitting headache and squint around. On a boulder");
    con.line("nearby sits a stranger in a long grey robe. He smiles and waves at you.");
    con.line("\"Ah, you're finally awake! I was about to mark you as an inactive account.");
    con.textf("%s, Welcome to the land of KOV!\"\n", g.name.c_str());
    con.line("");
    con.line("\"Wha...? Where am I? Is this some new forum skin?\" you mutter.");
    con.line("");
    con.line("\"Allow me to explain,\" says the stranger. \"This is the Land of KOV, and I");
    con.line("am the one who summoned you here. I have a quest for you, and frankly, you");
    con.line("were the only user online at four o'clock on a Tuesday afternoon.\"");
    con.pause(pauseLead);
}

// The stranger's newsletter: the first 5 Likes of the game.
void page3(Game& g) {
    auto& con = g.con;
    bool done = false;
    stats(g);
    con.line("\"Here in KOV, Likes are everything,\" the stranger explains. \"They are our");
    con.line("money, our status and our self-worth. I need you to collect as many as you");
    con.line("can, so that I can finally pay off my student loans. Wizard school is NOT");
    con.line("cheap. Your journey will bring you plenty of chances to earn them; in fact,");
    con.line("I can offer you one right now.\"");
    con.line("");
    con.line("\"Uh... okay, I guess?\" you reply hesitantly.");
    con.line("");
    con.line("\"Splendid! Subscribe to my newsletter and I'll give you 5 Likes. Deal?\"");
    con.line("");
    while (!done) {
        con.text("\033[33mDo you subscribe to the stranger's newsletter? (y/n)\033[0m");
        switch (con.readChoice()) {
            case 'y':
            case 'Y':
                con.line("You hand over your email address. The stranger scribbles it into a huge");
                con.line(
                    "leather-bound tome marked MAILING LIST, mutters an incantation and points");
                con.line("at you. A warm glow of validation washes over you, and somewhere far");
                con.line("away a notification chimes.");
                con.line("\033[35mCONGRATULATIONS YOU EARNED 5 LIKES!\033[0m");
                g.likes += 5;
                done = true;
                break;
            case 'n':
            case 'N':
                con.line("");
                con.line("\"Pfft. Your loss, n00b. Now get lost before I report you for spam.\"");
                done = true;
                break;
            default:
                con.line(scoldLine);
        }
    }
    con.pauseDrain(pauseSpaced);
}

// The crossroads merchant and his Fork.
void page4(Game& g) {
    auto& con = g.con;
    bool done = false;
    stats(g);
    con.line("Leaving the meadow, you stride down the dusty road until you reach a");
    con.line("crossroads. A man sits there beside a rickety wagon: the hairiest man you");
    con.line("have ever seen, a walking neckbeard with a face lost somewhere inside it.");
    con.line("\"Ahoy there, traveller!\" he hails you. \"I be Bristleworth Fuzzbottom the");
    con.line("Thrice-Unshaven, Esquire, purveyor of fine goods and merchant of KOV!");
    con.line("Would ye like a look at my warez? I've a fine Fork (2 damage)");
    con.line("I could sell ye for the low price of 3 Likes!");
    con.line("");
    while (!done) {
        con.text("\033[33mBuy the Fork for 3 Likes? (y/n)\033[0m");
        switch (con.readChoice()) {
            case 'y':
            case 'Y':
                if (g.likes > 2) {
                    con.line("");
                    con.line(
                        "You hand over 3 Likes and receive one (1) slightly hairy Fork. Stabby!");
                    g.weapon = "Fork";
                    g.wepDam = 2;
                    g.likes -= 3;
                } else {
                    con.line(noLikesLine);
                }
                done = true;
                break;
            case 'n':
            case 'N':
                con.line(
                    "You'd rather not buy cutlery from a man who sheds on his merchandise.\n\n");
                done = true;
                break;
            default:
                con.line(scoldLine);
        }
    }
    con.line("\nAs you walk away, you politely suggest that Mr. Fuzzbottom consider");
    con.line("investing in a razor. Possibly a lawnmower.");
    con.pauseDrain(pauseSpaced);
}

}  // namespace kov
