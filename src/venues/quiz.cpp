// The Mod Squad's challenge: three questions, one per moderator. An answer
// is the whole typed line, line break included, matched exactly; each wrong
// one costs wrongDamage health and may kill, naming the mod who asked.
// Survivors pass.
#include <string>
#include <string_view>

#include "art/colours.h"
#include "core/status.h"
#include "venues/venues.h"

namespace kov {

namespace {

constexpr int wrongDamage = 5;
constexpr int passLikes = 20;

// The accepted lines, as readAnswer delivers them.
constexpr std::string_view verdictAnswer = "mirrin\n";
constexpr std::string_view pepperAnswer = "student loans\n";

// A wrong answer: the mod's rant and blow are printed first, then the damage
// lands and the death check runs under that mod's name.
void smack(Game& g, std::string_view rant, const char* mod) {
    g.con.line(rant);
    g.con.linef(KOV_RED "%s smacks you for %i DAMAGE!\n" KOV_RESET, mod, wrongDamage);
    g.health -= wrongDamage;
    g.monster = mod;
    checkDead(g);
}

void askVerdict(Game& g) {
    g.con.line("Verdict cracks his knuckles. \"Easy one first. A kitten in a pink hoodie");
    g.con.line("has been watching your every post. What is that kitten's name?\"");
    g.con.line("");
    g.con.line(KOV_YELLOW "Type your answer in lowercase (one word): " KOV_RESET);
    if (g.con.readAnswer(Question::word("answer")) == verdictAnswer) {
        g.con.line("\nVerdict nods approvingly. Good.");
    } else {
        smack(g, "\n\"WRONG! Did you even read the thread, n00b?!\" Verdict roars.", "Verdict");
    }
    g.con.pause(pauseSpaced);
}

void askPepper(Game& g) {
    g.con.line("Pepper Knots twirls a pigtail. \"The man who summoned you here wants your");
    g.con.line("Likes to pay off something. What is it? Two words, sweetie.\"");
    g.con.line("");
    g.con.line(KOV_YELLOW "Type your answer in lowercase (two words): " KOV_RESET);
    if (g.con.readAnswer(Question::word("answer")) == pepperAnswer) {
        g.con.line("\nPepper Knots nods approvingly. Good.");
    } else {
        smack(g, "\n\"WRONG WRONG WRONG! -1, reported, blocked!\" Pepper Knots shrieks.",
              "Pepper Knots");
    }
    g.con.pause(pauseSpaced);
}

void askWotnot(Game& g) {
    g.con.line("Alright, this last one is hardest of all, hope you're up for it!");
    g.con.line("");
    g.con.line("Wotnot flexes at his reflection in a puddle. \"Am I the coolest mod ever?\"");
    g.con.line("");
    g.con.line("TAKE YOUR TIME ON THIS ONE. LOOK IT UP. CHECK THE FAQ. ASK YOUR MOM.");
    g.con.line("");
    g.con.line(KOV_YELLOW "Am I the coolest mod ever? (type yes or no): " KOV_RESET);
    std::string answer = g.con.readAnswer(Question::keys("yes no", "Yes|No"));
    if (answer == "yes\n" || answer == "Yes\n") {
        g.con.line("\nWhew that was a tough one...\n\n");
    } else {
        smack(g, "\nlol, really?", "Wotnot");
    }
    g.con.pause(pauseSpaced);
}

}  // namespace

void modChal(Game& g) {
    g.con.line("\"Excellent! To pass you must correctly answer three questions! Ready?\"\n\n");
    askVerdict(g);
    askPepper(g);
    askWotnot(g);
    g.con.line("Excellent! You have passed the challenge! The Mod Squad lets you pass.");
    g.con.linef(KOV_MAGENTA "YOU GAIN %i LIKES FOR PASSING THE MOD CHALLENGE!" KOV_RESET,
                passLikes);
    g.likes += passLikes;
}

}  // namespace kov
