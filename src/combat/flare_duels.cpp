// The three duels in which the player may spend a Flare: the robot of the
// roadside shack, the administrator ZR and the lion Mirrin. They share one
// turn (header, status, menu, the player's action) and differ in how the
// opponent answers and how the duel ends.
#include <string_view>

#include "art/fighters.h"
#include "combat/fights.h"
#include "core/status.h"

namespace kov {

namespace {

// A table row: the text, then zeros to the end of its fixed field. The
// tables are constant-initialised, so a text too long for its field (it needs
// room for its end mark) stops the build.
template <std::size_t N>
constexpr std::array<char, N> field(std::string_view text) {
    if (text.size() >= N) throw "text too long for its field";
    std::array<char, N> row{};
    for (std::size_t i = 0; i < text.size(); ++i) row[i] = text[i];
    return row;
}

}  // namespace

constexpr std::array<RobotPhrase, 20> robotPhrases{
    field<150>(":eek:"),
    field<150>(";_;"),
    field<150>("my potions are too strong for you traveler"),
    field<150>("BEEP BOOP. THREAD DERAILED SUCCESSFULLY."),
    field<150>("first!!!1!"),
    field<150>(":rolleyes:"),
    field<150>("I AM A FORUM POSTER, NOT A FORUM TOASTER"),
    field<150>("did you try turning your face off and on again"),
    field<150>("TL;DR: ur mom"),
    field<150>(">implying implications are implied"),
    field<150>("ERROR 404: YOUR ARGUMENT NOT FOUND"),
    field<150>("lurk moar, meatbag"),
    field<150>("o_O"),
    field<150>("this post has been brought to you by the letter Q"),
    field<150>("WARNING: SARCASM MODULE OVERHEATING. PLEASE +REP."),
    field<150>("the cake is a thread and the thread is locked"),
    field<150>("01001100 01001111 01001100"),
    field<150>("i put on my robe and wizard hat"),
    field<150>(":confused: :confused: :confused:"),
    field<150>("SEARCH BUTTON? NEVER HEARD OF IT. BUMP."),
};

constexpr std::array<AdminInsult, 6> adminInsults{
    field<100>(">Edits your post<"),
    field<100>(">Changes post ratings<"),
    field<100>(">Abuses admin<"),
    field<100>(">Hits you with a TL;DR post<"),
    field<100>(">Uses overly verbose language against you<"),
    field<100>(">Makes empty threats<"),
};

namespace {

// What the player did with the turn's answer.
enum class Action { Rejected, Attack, Flare };

// A rejected answer: no draw, no counterattack, the turn is shown again.
void rejectKey(Game& g) {
    g.con.line(g.fTags <= 0 ? "You don't have any Flares!" : "Bad input!");
    g.con.pause(pauseSpaced);
}

// The robot: its blow is a random nonsense phrase. A blow that drops the
// player is only noticed at the player's next attack.
struct Vorn {
    static constexpr int grant = 1;
    static constexpr bool takesBack = true;
    static constexpr int life = 30;
    static constexpr int flareBase = 11;

    static void header(Game& g) {
        g.con.picture(robotArt);
        g.con.line("");
    }
    static void menu(Game& g, int hp) {
        g.con.textf("VORN's LIFE: %i", hp);
        g.con.line("\033[33m\nYOU ARE FIGHTING VORN!\033[0m");
        g.con.line("-------------------------");
        g.con.line("(A)ttack Vorn!");
        g.con.textf("(F)lare Vorn! (%i remaining)\n\033[0m", g.fTags);
    }
    static void hitLine(Game& g, int blow) {
        g.con.textf("\nYou hit Vorn with your %s for %i damage!\n\n\033[0m", g.weapon, blow);
    }
    static void flareLine(Game& g, int blow) {
        g.con.textf("\033[31mYou Flare Vorn for %i damage!\n\033[0m", blow);
    }
    static void afterAttack(Game& g) {
        g.monster = "VORN7";
        checkDead(g);
    }
    // True when the duel is over.
    static bool reply(Game& g, int hp) {
        if (hp <= 0) {
            g.con.line("\033[35m\nCONGRATULATIONS YOU KILLED VORN!");
            g.con.line("YOU EARNED 30 LIKES!\033[0m");
            g.con.pause(pauseSpacedYellow);
            g.likes += 30;
            return true;
        }
        g.con.text("\033[31mVORNBOT HITS YOU WITH A NONSENSICAL PHRASE!\n\033[0m");
        const RobotPhrase& phrase = robotPhrases[static_cast<std::size_t>(g.roll() % 20)];
        g.con.textf(">>> \033[32m  %s \033[0m  <<<\n\n", phrase.data());
        int damage = g.roll() % 5 + 4;
        g.con.textf("\033[31m YOU HAVE TAKEN %i DAMAGE!\n\n\033[0m", damage);
        g.health -= damage;
        g.con.pause(pauseSpaced);
        return false;
    }
};

// The administrator cannot be beaten by force: at 50 life or less a
// stranger steps in and removes him from staff.
struct ZR {
    static constexpr int grant = 2;
    static constexpr bool takesBack = true;
    static constexpr int life = 120;
    static constexpr int flareBase = 16;

    static void header(Game& g) { g.con.line(""); }
    static void menu(Game& g, int hp) {
        g.con.textf("ZR's LIFE: %i", hp);
        g.con.line("\033[33m\nYOU ARE FIGHTING ZR!\033[0m");
        g.con.line("-------------------------");
        g.con.line("(A)ttack ZR!");
        g.con.textf("(F)lare ZR! (%i remaining)\n\033[0m", g.fTags);
    }
    static void hitLine(Game& g, int blow) {
        g.con.textf("\nYou hit ZR with your %s for %i damage!\n\n\033[0m", g.weapon, blow);
    }
    static void flareLine(Game& g, int blow) {
        g.con.textf("\033[31mYou Flare ZR for %i damage!\n\033[0m", blow);
    }
    static void afterAttack(Game&) {}
    static bool reply(Game& g, int hp) {
        if (hp <= 50) {
            rescue(g);
            return true;
        }
        g.con.text("\033[31mZR\033[0m");
        const AdminInsult& abuse = adminInsults[static_cast<std::size_t>(g.roll() % 6)];
        g.con.textf("\033[32m %s \033[0m", abuse.data());
        int damage = g.roll() % 5 + 4;
        g.con.textf("\033[31mFOR %i DAMAGE!\n\n\033[0m", damage);
        g.health -= damage;
        g.monster = "ZR the sad admin";
        checkDead(g);
        g.con.pause(pauseSpaced);
        return false;
    }
    static void rescue(Game& g) {
        g.con.line("You keep swinging, but it's hopeless: every blow sinks into ZR's");
        g.con.line("flabby bulk like a bug report into the admin's ignore list.");
        g.con.line("You stumble to your knees as ZR abuses admin once again!");
        g.con.line("");
        g.con.line("\"MWAHAHAHAHA\" laughs ZR, \"PUNY MORTAL! YOU SHALL NEVER DEFEAT ME!!!\"");
        g.con.line("");
        g.con.line("ZR raises his fists for a final finishing blow. Just then a bright flash");
        g.con.line("of light blinds you both! There is a loud popping and squishing sound.");
        g.con.line("You open your eyes. Where ZR stood there is only a steaming heap of goo.");
        g.con.line("");
        g.con.line("You look behind you and see a hooded stranger floating a few inches");
        g.con.line("above the ground.");
        g.con.line("");
        g.con.line("\033[34m                 \"ZR HAS BEEN REMOVED FROM STAFF.\"\033[0m");
        g.con.line("");
        g.con.line("Your savior nods once at you then disappears into thin air.");
        g.con.line("");
        g.con.line("\033[35mCONGRATULATIONS, YOU HAVE DEFEATED ZR!");
        g.con.line("YOU GAIN 50 LIKES!\033[0m");
        g.likes += 50;
        g.con.pause(pauseSpaced);
    }
};

// The lion: the hardest hitter, with a 5 in 100 chance each turn to
// permaban the player outright. Its end is silent.
struct Mirrin {
    static constexpr int grant = 2;
    static constexpr bool takesBack = false;
    static constexpr int life = 150;
    static constexpr int flareBase = 17;

    static void header(Game& g) {
        g.con.picture(lionArt);
        g.con.line("");
        g.con.line(lionCubCry);
        g.con.line("");
    }
    static void menu(Game& g, int hp) {
        g.con.textf("Mirrin's LIFE: %i", hp);
        g.con.line("\033[33m\nYOU ARE FIGHTING MirrinLion!\033[0m");
        g.con.line("-------------------------");
        g.con.line("(A)ttack Mirrin!");
        g.con.textf("(F)lare Mirrin! (%i remaining)\n\033[0m", g.fTags);
    }
    static void hitLine(Game& g, int blow) {
        g.con.textf("\nYou hit Mirrin with your %s for %i damage!\n\n\033[0m", g.weapon, blow);
    }
    static void flareLine(Game& g, int blow) {
        g.con.textf("\033[31mYou Flare Mirrin for %i damage!\n\033[0m", blow);
    }
    static void afterAttack(Game&) {}
    static bool reply(Game& g, int hp) {
        if (hp > 0) pounce(g);
        return hp <= 0;
    }
    static void pounce(Game& g) {
        int ban = g.roll() % 100 + 1;
        if (ban <= 5) {
            g.con.line("\033[31mROOAAARRR!!! MIRRIN PERMABANS YOU! YOU'RE DEAD!\033[0m");
            g.health = 0;
            g.monster = "MirrinLion";
            checkDead(g);
            return;
        }
        g.con.text("\033[31mMIRRIN HITS YOU \033[0m");
        int damage = g.roll() % 5 + 8;
        g.con.textf("\033[31mFOR %i DAMAGE!\n\n\033[0m", damage);
        g.health -= damage;
        g.monster = "MirrinLion";
        checkDead(g);
        g.con.pause(pauseSpaced);
    }
};

// The player's half of a turn: read the answer and act on it.
template <class Duel>
Action playerAction(Game& g, int& life, bool& flareUsed) {
    char key = g.con.readChoice();
    if (key == 'A' || key == 'a') {
        int blow = duelBlow(g);
        Duel::hitLine(g, blow);
        life -= blow;
        Duel::afterAttack(g);
        return Action::Attack;
    }
    if ((key == 'F' || key == 'f') && g.fTags > 0) {
        int blow = g.roll() % g.wepDam + Duel::flareBase;
        life -= blow;
        --g.fTags;
        flareUsed = true;
        Duel::flareLine(g, blow);
        return Action::Flare;
    }
    rejectKey(g);
    return Action::Rejected;
}

// One whole duel, with the Flare grant before anything is printed and the
// take-back after the last output.
template <class Duel>
void runDuel(Game& g) {
    g.fTags += Duel::grant;
    bool flareUsed = false;
    int life = Duel::life;
    bool done = false;
    while (!done) {
        Duel::header(g);
        fightStatus(g);
        Duel::menu(g, life);
        if (playerAction<Duel>(g, life, flareUsed) != Action::Rejected) {
            done = Duel::reply(g, life);
        }
    }
    if (Duel::takesBack && !flareUsed) --g.fTags;
}

}  // namespace

void fightVorn(Game& g) {
    runDuel<Vorn>(g);
}
void fightZR(Game& g) {
    runDuel<ZR>(g);
}
void fightMirrin(Game& g) {
    runDuel<Mirrin>(g);
}

}  // namespace kov
