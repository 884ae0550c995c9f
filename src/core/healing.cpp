/*
 * Runs the healing offer, from a yes-or-no question to a dialogue that trades Likes for health.
 * healCheck returns at once at full health; otherwise it shows the status line and hands over to
 * callFairy on a yes. callFairy redraws its menu on each pass and changes health and Likes
 * directly in the shared Game. A refused amount or an unknown key leads to another pass, while a
 * heal or a no ends the loop.
 */
#include "core/healing.h"

#include "art/colours.h"
#include "art/fairy.h"
#include "core/menu.h"
#include "core/status.h"

namespace kov {

namespace {

// Prices divide by this in whole numbers, so an odd point is free: 7 points cost 3 Likes, and 1
// point costs none.
constexpr int healthPerLike = 2;
// The largest amount refused for its price: one of three digits or more is
// refused only as more than is missing, or as no real number.
constexpr int largestPricedAmount = 99;

}  // namespace

void healCheck(Game& g) {
    if (g.health >= g.maxHealth) return;
    statusLine(g, StatusLook::heal);
    g.con.line(KOV_YELLOW "Do you wish to heal before continuing? (y/n)" KOV_RESET);
    const char answer = g.con.readChoice(Question::keys("y n", "Yes|No"));
    // Any key but y, Y or Enter counts as a no; the question is not asked again.
    if (isKey(answer, 'y') || answer == '\n') callFairy(g);
}

namespace {

void fairyScreen(Game& g) {
    g.con.picture(fairyBanner);
    g.con.picture(fairyArt);
    g.con.line("");
    // Taken before the price line, so the span given to menuFrom covers the price and question as
    // well as the three choices.
    const std::size_t menu = g.con.printed();
    // Yellow down to "(N)o Healing".
    g.con.textf(KOV_YELLOW "\n\nHealing costs 1 Like per %i Health. Your Health: %i/%i, Likes: %i",
                healthPerLike, g.health, g.maxHealth, g.likes);
    g.con.line("\nWould you like to be healed?");
    g.con.line("(F)ull Healing");
    g.con.line("(O)ther Amount");
    g.con.line("(N)o Healing" KOV_RESET);
    g.con.menuFrom(menu);
}

// Stops in mid-sentence: the caller must print the line that begins with "wounds" next.
void drowsyLines(Game& g) {
    g.con.line("\nThe fairy sprinkles some magic dust over you and you immediately");
    g.con.line("begin feeling drowsy. You wake up several hours later and your");
}

void rudeGesture(Game& g) {
    g.con.line("\nThe fairy flips you off with both tiny hands.");
}

}  // namespace

void callFairy(Game& g) {
    // Worked out once, before the loop: health and Likes change only on a pass that also ends it,
    // so both values stay right across refusals.
    const int missing = g.maxHealth - g.health;
    const int fullPrice = missing / healthPerLike;
    int amount = 0;  // a failed read keeps the last amount, across passes
    bool done = false;
    while (!done) {
        fairyScreen(g);
        const char answer =
            g.con.readChoice(Question::keys("F O N", "Heal fully|Choose amount|No healing"));
        if (isKey(answer, 'f')) {
            if (fullPrice <= g.likes) {
                g.likes -= fullPrice;
                g.health = g.maxHealth;
                done = true;
                drowsyLines(g);
                g.con.line("wounds have vanished. You feel like a freshly bumped thread!");
            } else {
                rudeGesture(g);
                g.con.line("\"You don't have enough Likes for a full healing!\"");
            }
        } else if (isKey(answer, 'o')) {
            g.con.textf(KOV_YELLOW
                        "How many points would you like to heal? (you're missing %i)\n" KOV_RESET,
                        missing);
            g.con.readNumber(amount, Question::word("amount"));
            // All three tests come before any change, so health cannot pass the maximum nor Likes
            // drop below zero here.
            if (amount >= 1 && amount <= missing && amount / healthPerLike <= g.likes) {
                g.health += amount;
                g.likes -= amount / healthPerLike;
                drowsyLines(g);
                g.con.line("wounds feel a good deal better. Patched up, mostly!");
                g.con.textf("\nYou have been healed for %i points.", amount);
                done = true;
            } else if (amount >= 1 && amount <= largestPricedAmount &&
                       amount / healthPerLike > g.likes) {
                // Price is tested before need: with 10 missing and 3 Likes, asking for 50 costs 25
                // and gets this reply, not the one about needing less.
                rudeGesture(g);
                g.con.line("You don't have enough likes to heal that much!");
            } else if (amount > missing) {
                rudeGesture(g);
                g.con.line("You don't need to heal that much!");
            } else {
                // Reached by zero and negative amounts, and by an unaffordable amount above 99
                // that is not more than is missing, such as 120 with 150 missing and 10 Likes.
                g.con.line("Try typing a real number, you keyboard-mashing troll.");
            }
        } else if (isKey(answer, 'n')) {
            g.con.line("\n\n\"Suit yourself\", she says, and spits on you before leaving.");
            done = true;
        }
    }
    g.con.line("\n");
    g.con.pause(pauseFairy);
}

}  // namespace kov
