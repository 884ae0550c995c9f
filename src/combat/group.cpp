// The battles against several opponents: the Mod Squad in town and the two
// elf sentries of the raid. Each turn the player picks a target, then every
// opponent still standing strikes back.
#include <array>
#include <string_view>

#include "art/colours.h"
#include "art/fighters.h"
#include "combat/fights.h"
#include "core/menu.h"
#include "core/status.h"

namespace kov {

namespace {

constexpr int modSquadLikes = 20;
// The Mod Squad's lives against a weapon of up to modWeakDamage, and above it.
constexpr int modWeakDamage = 3;
constexpr std::array<int, 3> modLives{10, 10, 10};
constexpr std::array<int, 3> modStrongLives{12, 13, 12};
// Their blows: Pepper Knots' and Verdict's modBlowMin or one more; Wotnot's never varies.
constexpr int modBlowMin = 1;
constexpr int modBlowSpread = 2;
constexpr int wotnotBlow = 1;
constexpr int firstElfLife = 20;
constexpr int secondElfLife = 25;
// The elves' blows: their least, then one more at most.
constexpr int firstElfBlowMin = 2;
constexpr int secondElfBlowMin = 3;
constexpr int elfBlowSpread = 2;
constexpr int elfGrant = 1;       // Flare charges, taken back at the end when none was spent
constexpr int elfFlareBase = 11;  // a Flare deals rand() % wepDam + elfFlareBase

// One member of the Mod Squad: its menu entry and its lines.
struct Moderator {
    char key;  // the key that picks it, in either case
    std::string_view entry;
    std::string_view killLine;
    void (*hitLine)(Game&, int blow);
    void (*strikeLine)(Game&, int blow);
};

constexpr std::array<Moderator, 3> modSquad{{
    {'k', "Pepper (K)nots", "\nYou killed Pepper Knots!",
     [](Game& g, int blow) {
         g.con.textf(KOV_RED "You hit Pepper Knots with your %s for %i damage!\n" KOV_RESET,
                     g.weapon, blow);
     },
     [](Game& g, int blow) {
         g.con.textf(KOV_RED "\nPepper REJECTS YOUR REPORT for %i DAMAGE!" KOV_RESET, blow);
     }},
    {'v', "(V)erdict", "\nYou killed Verdict!",
     [](Game& g, int blow) {
         g.con.textf(KOV_RED "You hit Verdict with your %s for %i damage!\n" KOV_RESET, g.weapon,
                     blow);
     },
     [](Game& g, int blow) {
         g.con.textf(KOV_RED "\nVerdict EDITS YOUR NEWS THREAD for %i DAMAGE!" KOV_RESET, blow);
     }},
    // The last entry ends the menu: its blank line and the reset of its yellow.
    {'w', "(W)otnot\n\n" KOV_RESET, "\nYou killed Wotnot!",
     [](Game& g, int blow) {
         g.con.textf(KOV_RED "You hit Wotnot with your %s for %i damage!\n" KOV_RESET, g.weapon,
                     blow);
     },
     [](Game& g, int blow) {
         g.con.textf(KOV_RED "\nWotnot DELETES YOUR POST for %i DAMAGE!" KOV_RESET, blow);
     }},
}};

// The menu's keys as it shows them, in capitals: "K V W".
constexpr auto modSquadLetters = [] {
    std::array<char, 2 * modSquad.size() - 1> letters{};
    for (std::size_t i = 0; i < modSquad.size(); ++i) {
        letters[2 * i] = static_cast<char>(modSquad[i].key ^ 0x20);
        if (i + 1 < modSquad.size()) letters[2 * i + 1] = ' ';
    }
    return letters;
}();
constexpr Question modSquadKeys =
    Question::keys({modSquadLetters.data(), modSquadLetters.size()}, "Pepper Knots|Verdict|Wotnot");

// A fallen opponent is still listed, with a tag in front.
void deadTag(Game& g, int life) {
    if (life <= 0) g.con.text("LOLDEAD ");
}

bool allDown(const std::array<int, 3>& lives) {
    return lives[0] <= 0 && lives[1] <= 0 && lives[2] <= 0;
}

void modTurnScreen(Game& g, const std::array<int, 3>& lives) {
    g.con.line("");
    g.con.line("\n\n\nYOU ARE FIGHTING THE MOD SQUAD!!");
    statusLine(g, StatusLook::fight);
    const std::size_t menu = g.con.printed();
    g.con.textf("PEPPER KNOT's LIFE: %i\n", lives[0]);
    g.con.textf("VERDICT's LIFE: %i\n", lives[1]);
    g.con.textf("WOTNOT's LIFE: %i\n\n", lives[2]);
    g.con.line(KOV_YELLOW "\nWho will you attack?");  // yellow down to Wotnot's entry
    g.con.line("--------------------");
    for (std::size_t i = 0; i < modSquad.size(); ++i) {
        deadTag(g, lives[i]);
        // The last entry carries its own line breaks and the colour reset.
        if (i + 1 < modSquad.size()) {
            g.con.line(modSquad[i].entry);
        } else {
            g.con.text(modSquad[i].entry);
        }
    }
    g.con.menuFrom(menu);
}

// The player's swing at the moderator the key names; any other key wastes
// the turn without a word.
void modPlayerAction(Game& g, std::array<int, 3>& lives) {
    const char key = g.con.readChoice(modSquadKeys);
    for (std::size_t i = 0; i < modSquad.size(); ++i) {
        const Moderator& mod = modSquad[i];
        if (!isKey(key, mod.key)) continue;
        int blow = groupBlow(g);
        lives[i] -= blow;
        mod.hitLine(g, blow);
        if (lives[i] <= 0) g.con.line(mod.killLine);
        return;
    }
}

// Both random blows are drawn every turn, fallen or not; Wotnot always hits
// for wotnotBlow.
void modsStrike(Game& g, const std::array<int, 3>& lives) {
    std::array<int, 3> blows{};
    blows[0] = g.roll() % modBlowSpread + modBlowMin;
    blows[1] = g.roll() % modBlowSpread + modBlowMin;
    blows[2] = wotnotBlow;
    for (std::size_t i = 0; i < modSquad.size(); ++i) {
        if (lives[i] <= 0) continue;
        modSquad[i].strikeLine(g, blows[i]);
        g.health -= blows[i];
    }
}

// The elves' screen: the picture, the cyan title and status, the menu.
void elfTurnScreen(Game& g, int first, int second) {
    g.con.line("");
    g.con.picture(elfArt);
    g.con.line(KOV_CYAN "\n\n\nYOU ARE FIGHTING ELF SENTRIES!!");  // cyan down to the rule
    statusLine(g, StatusLook::elves);
    const std::size_t menu = g.con.printed();
    g.con.textf("ELF SENTRY ONE's LIFE: %i\n", first);
    g.con.textf("ELF SENTRY TWO's LIFE: %i\n", second);
    g.con.line(KOV_YELLOW "\nWho will you attack?");  // yellow down to the Flare entry
    g.con.line("--------------------");
    deadTag(g, first);
    g.con.line("(1)First Elf");
    deadTag(g, second);
    g.con.line("(2)Second Elf");
    g.con.textf("(F)lare! (%i remaining)" KOV_RESET, g.fTags);
    g.con.menuFrom(menu);
}

// The elf a key names, or nullptr.
int* elfFor(char key, int& first, int& second) {
    if (isKey(key, '1')) return &first;
    if (isKey(key, '2')) return &second;
    return nullptr;
}

void reportKill(Game& g, int life) {
    if (life <= 0) g.con.line("\nYou killed the elf!");
}

// The Flare's own target menu. False when the answer names no elf: nothing
// is spent and the turn starts over.
bool flareAnElf(Game& g, int& first, int& second, bool& flareUsed) {
    const std::size_t menu = g.con.printed();
    g.con.line(KOV_YELLOW "\n\nFlare which opponent?");  // yellow down to the second elf
    g.con.line("--------------------");
    deadTag(g, first);
    g.con.line("(1)First Elf");
    deadTag(g, second);
    g.con.text("(2)Second Elf\n" KOV_RESET);
    g.con.menuFrom(menu);
    int* elf =
        elfFor(g.con.readChoice(Question::keys("1 2", "First Elf|Second Elf")), first, second);
    if (elf == nullptr) {
        g.con.line("Flare WHAT, genius? Pick an elf or get off the forum.");
        g.con.pause(pauseSpaced);
        return false;
    }
    int blow = g.roll() % g.wepDam + elfFlareBase;
    *elf -= blow;
    --g.fTags;
    flareUsed = true;
    g.con.textf(KOV_RED "You flare the elf for %i damage!\n" KOV_RESET, blow);
    reportKill(g, *elf);
    return true;
}

// The player's half of an elf turn. False when the answer was rejected and
// the turn starts over without the elves striking.
bool elfPlayerAction(Game& g, int& first, int& second, bool& flareUsed) {
    // With no Flare left, F is answered as any wrong key is: not a key on offer.
    const char key =
        g.con.readChoice(g.fTags > 0 ? Question::keys("1 2 F", "First Elf|Second Elf|Flare")
                                     : Question::keys("1 2", "First Elf|Second Elf"));
    if (int* elf = elfFor(key, first, second)) {
        int blow = groupBlow(g);
        *elf -= blow;
        g.con.textf(KOV_RED "You hit the elf with your %s for %i damage!\n" KOV_RESET, g.weapon,
                    blow);
        reportKill(g, *elf);
        return true;
    }
    if (isKey(key, 'f') && g.fTags > 0) return flareAnElf(g, first, second, flareUsed);
    if (g.fTags <= 0) {
        g.con.line(noFlaresLine);
    } else {
        g.con.line(badInputLine);
        g.con.pause(pauseSpaced);
    }
    return false;
}

// Both blows are drawn every time, whoever still stands.
void elvesStrike(Game& g, int first, int second) {
    int firstBlow = g.roll() % elfBlowSpread + firstElfBlowMin;
    int secondBlow = g.roll() % elfBlowSpread + secondElfBlowMin;
    if (first > 0) {
        g.con.textf(KOV_RED "\nELF HITS YOU for %i DAMAGE!" KOV_RESET, firstBlow);
        g.health -= firstBlow;
    }
    if (second > 0) {
        g.con.textf(KOV_RED "\nELF HITS YOU for %i DAMAGE!" KOV_RESET, secondBlow);
        g.health -= secondBlow;
    }
}

}  // namespace

int groupBlow(Game& g) {
    return g.roll() % g.wepDam + g.wepDam;
}

// No pause between turns here: the next screen follows the strikes at once.
void modFight(Game& g) {
    std::array<int, 3> lives = g.wepDam <= modWeakDamage ? modLives : modStrongLives;
    g.con.line("You've had it with these mods abusing their privileges. Time to fight back!");
    g.con.line("");
    g.con.line("");
    bool done = false;
    while (!done) {
        modTurnScreen(g, lives);
        modPlayerAction(g, lives);
        modsStrike(g, lives);
        g.monster = "The Mod Squad";
        checkDead(g);
        done = allDown(lives);
    }
    g.con.line("The Mod Squad lies in ruins, their ban hammers scattered in the dust!");
    g.con.linef(KOV_MAGENTA
                "CONGRATULATIONS YOU EARNED %i LIKES FOR LOCKING THE MOD SQUAD'S THREAD!" KOV_RESET,
                modSquadLikes);
    g.likes += modSquadLikes;
}

void fightElves(Game& g) {
    g.fTags += elfGrant;
    bool flareUsed = false;
    int first = firstElfLife;
    int second = secondElfLife;
    g.con.line("");
    bool done = false;
    while (!done) {
        elfTurnScreen(g, first, second);
        if (!elfPlayerAction(g, first, second, flareUsed)) continue;
        elvesStrike(g, first, second);
        g.monster = "A nasty little elf";
        checkDead(g);
        done = first <= 0 && second <= 0;
        g.con.pause(pauseSpaced);
    }
    if (!flareUsed) --g.fTags;
}

}  // namespace kov
