// The three duels in which the player may spend a Flare: the robot of the
// roadside shack, the administrator ZR and the lion Mirrin. They share one
// turn (header, status, menu, the player's action); each opponent is a row
// of values, labels, a header and a reply, and a new one is a new row.
#include <string_view>

#include "art/colours.h"
#include "art/fighters.h"
#include "combat/fights.h"
#include "core/menu.h"
#include "core/status.h"

namespace kov {

namespace {

// A table row of type Row (a fixed field of chars): the text, then zeros to
// the field's end. The tables are constant-initialised, so a text too long
// for its field (it needs room for its end mark) stops the build.
template <typename Row>
constexpr Row field(std::string_view text) {
    Row row{};
    if (text.size() >= row.size()) throw "text too long for its field";
    for (std::size_t i = 0; i < text.size(); ++i) row[i] = text[i];
    return row;
}

}  // namespace

constexpr std::array<RobotPhrase, robotPhraseCount> robotPhrases{
    field<RobotPhrase>(":eek:"),
    field<RobotPhrase>(";_;"),
    field<RobotPhrase>("my potions are too strong for you traveler"),
    field<RobotPhrase>("BEEP BOOP. THREAD DERAILED SUCCESSFULLY."),
    field<RobotPhrase>("first!!!1!"),
    field<RobotPhrase>(":rolleyes:"),
    field<RobotPhrase>("I AM A FORUM POSTER, NOT A FORUM TOASTER"),
    field<RobotPhrase>("did you try turning your face off and on again"),
    field<RobotPhrase>("TL;DR: ur mom"),
    field<RobotPhrase>(">implying implications are implied"),
    field<RobotPhrase>("ERROR 404: YOUR ARGUMENT NOT FOUND"),
    field<RobotPhrase>("lurk moar, meatbag"),
    field<RobotPhrase>("o_O"),
    field<RobotPhrase>("this post has been brought to you by the letter Q"),
    field<RobotPhrase>("WARNING: SARCASM MODULE OVERHEATING. PLEASE +REP."),
    field<RobotPhrase>("the cake is a thread and the thread is locked"),
    field<RobotPhrase>("01001100 01001111 01001100"),
    field<RobotPhrase>("i put on my robe and wizard hat"),
    field<RobotPhrase>(":confused: :confused: :confused:"),
    field<RobotPhrase>("SEARCH BUTTON? NEVER HEARD OF IT. BUMP."),
};

constexpr std::array<AdminInsult, adminInsultCount> adminInsults{
    field<AdminInsult>(">Edits your post<"),
    field<AdminInsult>(">Changes post ratings<"),
    field<AdminInsult>(">Abuses admin<"),
    field<AdminInsult>(">Hits you with a TL;DR post<"),
    field<AdminInsult>(">Uses overly verbose language against you<"),
    field<AdminInsult>(">Makes empty threats<"),
};

namespace {

// One opponent of a Flare duel: a row of the table below. A turn shows the
// header, the fight status and the menu, then acts on the answer; after an
// attack or a Flare the opponent replies, and the reply says when the duel
// is over.
struct FlareDuel {
    const char* lifeLabel;   // "<label>'s LIFE: %i"
    const char* fightLabel;  // "YOU ARE FIGHTING <label>!"
    const char* name;        // the menu entries and the lines of the player's blows
    int life;
    int grant;       // Flare charges added before anything is printed
    bool takesBack;  // one charge taken back at the end when none was spent
    int flareBase;   // a Flare deals rand() % wepDam + flareBase
    // Set as the killer and checked after each of the player's attacks (not
    // after a Flare), or nullptr for an opponent whose reply checks instead.
    const char* killerAtAttack;
    void (*header)(Game& g);
    bool (*reply)(Game& g, int life);  // true when the duel is over
};

constexpr int vornLikes = 30;
constexpr int zrLikes = 50;
// The opponents' blows: their least, and how many values up from it.
constexpr int vornBlowMin = 4;
constexpr int zrBlowMin = 4;
constexpr int mirrinBlowMin = 8;
constexpr int replyBlowSpread = 5;
constexpr int zrRescueLife = 50;    // at this life or less the stranger steps in
constexpr int banRollSides = 100;   // the lion's ban roll: 1 to this, each turn
constexpr int mirrinBanChance = 5;  // rolls of this or less ban the player

// The robot: its blow is a random nonsense phrase. A blow that drops the
// player is only noticed at the player's next attack.
bool vornReply(Game& g, int life) {
    if (life <= 0) {
        g.con.line(KOV_MAGENTA "\nCONGRATULATIONS YOU KILLED VORN!");  // magenta to the next line
        g.con.linef("YOU EARNED %i LIKES!" KOV_RESET, vornLikes);
        g.con.pause(pauseSpacedYellow);
        g.likes += vornLikes;
        return true;
    }
    g.con.text(KOV_RED "VORNBOT HITS YOU WITH A NONSENSICAL PHRASE!\n" KOV_RESET);
    const RobotPhrase& phrase =
        robotPhrases[static_cast<std::size_t>(g.roll() % static_cast<int>(robotPhrases.size()))];
    g.con.textf(">>> " KOV_GREEN "  %s " KOV_RESET "  <<<\n\n", phrase.data());
    const int damage = g.roll() % replyBlowSpread + vornBlowMin;
    g.con.textf(KOV_RED " YOU HAVE TAKEN %i DAMAGE!\n\n" KOV_RESET, damage);
    g.health -= damage;
    g.con.pause(pauseSpaced);
    return false;
}

// The administrator cannot be beaten by force: once his life is low enough
// a stranger steps in and removes him from staff.
void zrRescue(Game& g) {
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
    g.con.line(KOV_BLUE "                 \"ZR HAS BEEN REMOVED FROM STAFF.\"" KOV_RESET);
    g.con.line("");
    g.con.line("Your savior nods once at you then disappears into thin air.");
    g.con.line("");
    g.con.line(KOV_MAGENTA "CONGRATULATIONS, YOU HAVE DEFEATED ZR!");  // magenta to the next line
    g.con.linef("YOU GAIN %i LIKES!" KOV_RESET, zrLikes);
    g.likes += zrLikes;
    g.con.pause(pauseSpaced);
}

bool zrReply(Game& g, int life) {
    if (life <= zrRescueLife) {
        zrRescue(g);
        return true;
    }
    g.con.text(KOV_RED "ZR" KOV_RESET);
    const AdminInsult& abuse =
        adminInsults[static_cast<std::size_t>(g.roll() % static_cast<int>(adminInsults.size()))];
    g.con.textf(KOV_GREEN " %s " KOV_RESET, abuse.data());
    const int damage = g.roll() % replyBlowSpread + zrBlowMin;
    g.con.textf(KOV_RED "FOR %i DAMAGE!\n\n" KOV_RESET, damage);
    g.health -= damage;
    g.monster = "ZR the sad admin";
    checkDead(g);
    g.con.pause(pauseSpaced);
    return false;
}

// The lion: the hardest hitter, with a small chance each turn to permaban
// the player outright. Its end is silent.
bool mirrinReply(Game& g, int life) {
    if (life <= 0) return true;
    g.monster = "MirrinLion";
    const int ban = g.roll() % banRollSides + 1;
    if (ban <= mirrinBanChance) {
        g.con.line(KOV_RED "ROOAAARRR!!! MIRRIN PERMABANS YOU! YOU'RE DEAD!" KOV_RESET);
        g.health = 0;
        checkDead(g);
        return true;  // not reached: the death check ends the run
    }
    g.con.text(KOV_RED "MIRRIN HITS YOU " KOV_RESET);
    const int damage = g.roll() % replyBlowSpread + mirrinBlowMin;
    g.con.textf(KOV_RED "FOR %i DAMAGE!\n\n" KOV_RESET, damage);
    g.health -= damage;
    checkDead(g);
    g.con.pause(pauseSpaced);
    return false;
}

constexpr FlareDuel vorn{
    .lifeLabel = "VORN",
    .fightLabel = "VORN",
    .name = "Vorn",
    .life = 30,
    .grant = 1,
    .takesBack = true,
    .flareBase = 11,
    .killerAtAttack = "VORN7",
    .header =
        [](Game& g) {
            g.con.picture(robotArt);
            g.con.line("");
        },
    .reply = vornReply,
};

constexpr FlareDuel zr{
    .lifeLabel = "ZR",
    .fightLabel = "ZR",
    .name = "ZR",
    .life = 120,
    .grant = 2,
    .takesBack = true,
    .flareBase = 16,
    .killerAtAttack = nullptr,
    .header = [](Game& g) { g.con.line(""); },
    .reply = zrReply,
};

constexpr FlareDuel mirrin{
    .lifeLabel = "Mirrin",
    .fightLabel = "MirrinLion",
    .name = "Mirrin",
    .life = 150,
    .grant = 2,
    .takesBack = false,
    .flareBase = 17,
    .killerAtAttack = nullptr,
    .header =
        [](Game& g) {
            g.con.picture(lionArt);
            g.con.line("");
            g.con.line(lionCubCry);
            g.con.line("");
        },
    .reply = mirrinReply,
};

void showMenu(Game& g, const FlareDuel& duel, int life) {
    const std::size_t menu = g.con.printed();
    g.con.textf("%s's LIFE: %i", duel.lifeLabel, life);
    g.con.linef(KOV_YELLOW "\nYOU ARE FIGHTING %s!" KOV_RESET, duel.fightLabel);
    g.con.line("-------------------------");
    g.con.linef("(A)ttack %s!", duel.name);
    g.con.textf("(F)lare %s! (%i remaining)\n" KOV_RESET, duel.name, g.fTags);
    g.con.menuFrom(menu);
}

// The player's half of a turn. False when the answer was rejected: no draw,
// no reply, and the turn is shown again.
bool playerAction(Game& g, const FlareDuel& duel, int& life, bool& flareUsed) {
    // With no Flare left, F is answered as any wrong key is: not a key on offer.
    const char key = g.con.readChoice(g.fTags > 0 ? Question::keys("A F", "Attack|Flare")
                                                  : Question::keys("A", "Attack"));
    if (isKey(key, 'a')) {
        const int blow = duelBlow(g);
        g.con.textf("\nYou hit %s with your %s for %i damage!\n\n" KOV_RESET, duel.name, g.weapon,
                    blow);
        life -= blow;
        if (duel.killerAtAttack) {
            g.monster = duel.killerAtAttack;
            checkDead(g);
        }
        return true;
    }
    if (isKey(key, 'f') && g.fTags > 0) {
        const int blow = g.roll() % g.wepDam + duel.flareBase;
        life -= blow;
        --g.fTags;
        flareUsed = true;
        g.con.textf(KOV_RED "You Flare %s for %i damage!\n" KOV_RESET, duel.name, blow);
        return true;
    }
    g.con.line(g.fTags <= 0 ? noFlaresLine : badInputLine);
    g.con.pause(pauseSpaced);
    return false;
}

void runDuel(Game& g, const FlareDuel& duel) {
    g.fTags += duel.grant;
    bool flareUsed = false;
    int life = duel.life;
    bool done = false;
    while (!done) {
        duel.header(g);
        statusLine(g, StatusLook::fight);
        showMenu(g, duel, life);
        if (playerAction(g, duel, life, flareUsed)) done = duel.reply(g, life);
    }
    if (duel.takesBack && !flareUsed) --g.fTags;
}

}  // namespace

void fightVorn(Game& g) {
    runDuel(g, vorn);
}
void fightZR(Game& g) {
    runDuel(g, zr);
}
void fightMirrin(Game& g) {
    runDuel(g, mirrin);
}

}  // namespace kov
