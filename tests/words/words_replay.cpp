#include "words/words_replay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/run_ended.h"
#include "story/sequence.h"
#include "words/words.h"

namespace kov::test {

namespace {

// The player at a terminal: an Enter at every pause between screens, noted
// where it fell, as the transcript shows a typed line.
class EnterAtEveryPause final : public words::MorePause {
  public:
    EnterAtEveryPause(const std::string& printed, WordsReplay& into)
        : printed_(printed), into_(into) {}
    bool wanted() override { return true; }
    void wait() override {
        into_.run.typed.push_back({printed_.size(), "\n"});
        ++into_.morePauses;
    }

  private:
    const std::string& printed_;
    WordsReplay& into_;
};

}  // namespace

WordsReplay replayWords(const SessionLog& log, bool paged) {
    WordsReplay rep;
    StringInput in;
    StringOutput out;
    in.feed(log.input);
    in.noteTo = &rep.gameTyped;
    in.printed = &out.text;
    ScriptedDice dice;
    dice.feed(log.dice);
    EnterAtEveryPause more(out.text, rep);
    words::WordsOutput saidAs(out, paged ? &more : nullptr);
    Console con(in, saidAs);
    con.observe(&saidAs);
    Game g(con, dice);
    saidAs.showsName(g.name);
    bool finished = false;
    bool diceRanOut = false;
    try {
        finished = runGame(g);
    } catch (const DiceRanOut&) {
        diceRanOut = true;
    }
    Replay& r = rep.run;
    r.out = out.text;
    r.end = diceRanOut ? SessionEnd::DiceRanOut
            : finished ? SessionEnd::Won
            : in.ended ? SessionEnd::EndOfInput
                       : SessionEnd::Died;
    if (!diceRanOut && dice.left() > 0)
        ADD_FAILURE() << dice.left() << " scripted dice were never drawn";
    r.health = g.health;
    r.maxHealth = g.maxHealth;
    r.likes = g.likes;
    r.wepDam = g.wepDam;
    r.fTags = g.fTags;
    r.weapon = g.weapon;
    r.killer = g.monster ? g.monster : "";
    r.name = g.name;
    // The game's reads and the pauses', in the order they came.
    r.typed.insert(r.typed.end(), rep.gameTyped.begin(), rep.gameTyped.end());
    std::stable_sort(r.typed.begin(), r.typed.end(),
                     [](const TypedAt& a, const TypedAt& b) { return a.at < b.at; });
    for (const TypedAt& t : r.typed) rep.waits.push_back(t.at);
    in.noteTo = nullptr;
    r.typedLeft = !unread(con, in).empty();  // last: it reads what is left
    return rep;
}

}  // namespace kov::test
