// Plays a session file's game in-process, as the executable would play it,
// and writes down what happened as a readable transcript (NAME.chk).
//
// The transcript is the output with every typed line put back where the game
// read it, so it reads like the screen; every byte is shown unambiguously:
//   {Y} {R} {G} {B} {M} {C} {0}  colour codes 33 31 32 34 35 36 and the reset
//   {ESC[...}                    any other escape sequence, as it is
//   {t} {r} {xHH}                a tab, a carriage return, any other byte that
//                                is not printable ASCII or valid UTF-8
//   {{                           a '{' the game (or the player) wrote
//   {>}...{<}                    a typed line; {<} is its line break
//   {>}...{<no line break}       typed bytes read without a line break
//   {end of input}               the game found the input used up
//   {no line break}              the output stops inside a line
// The last lines say how the run ended, whether typed bytes were left
// unread, and the state the run ended in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"
#include "support/session_log.h"

namespace kov::test {

enum class SessionEnd {
    Won,         // page 21 returned
    Died,        // the tombstone's key was pressed
    EndOfInput,  // the input ran out
    DiceRanOut,  // more draws than the log lists (a failure of the session)
};

struct Replay {
    std::string out;             // every byte the game printed, as the executable prints it
    std::vector<TypedAt> typed;  // every read, where it fell in `out`
    SessionEnd end;
    bool typedLeft;  // typed bytes the game never took
    int health, maxHealth, likes, wepDam, fTags;
    std::string weapon, killer;
    std::string name;  // the player's name as the game shows it
};

// Plays runGame with the log's input and dice. With `strictDice` (the
// rule of session files) an unused die or one too many fails the test.
Replay replaySession(const SessionLog& log, bool strictDice = true);

// The transcript of a replay: the "## " line, the screen, the ending.
std::string transcript(const SessionLog& log, const Replay& r);

// The bytes as the transcript shows them (typed lines excepted).
std::string renderBytes(std::string_view bytes);

// Where two transcripts first differ, as "FILE:LINE: ..." and a few lines of
// both around it; "" when they are equal.
std::string firstDifference(std::string_view expected, std::string_view actual,
                            const std::string& file);

// The fuzzer's seed for the session (its layout is at the top of
// fuzz/fuzz_game.cpp): the dice count, no failing write, four bytes per die
// and the typed bytes. None with more than 65535 dice.
std::optional<std::string> fuzzSeed(const SessionLog& log);

// tests/sessions/ of the source tree, and the path of every NAME.log in it, sorted.
std::string sessionsDir();
std::vector<std::string> sessionLogs();

// Every well-formed session log in the folder, parsed (a malformed one fails
// its own session test).
struct NamedSession {
    std::string name;
    SessionLog log;
};
std::vector<NamedSession> allSessions();

// True when KOV_REGEN is set (and not "0"): rewrite the pinned files.
bool regenerating();

}  // namespace kov::test
