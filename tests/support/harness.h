// Plays any scene, or the whole game, in-process from typed input and
// scripted dice, and reports what was printed and how the run ended.
//
//   Session s;
//   s.g.likes = 5;
//   auto r = s.play(page4, "y\n\n");
//   EXPECT_EQ(s.g.weapon, std::string("Fork"));
//
// The input is delivered a line at a time, as a terminal does. Dice values are
// what rand() would return, in draw order; running out of them, or leaving any
// unused, fails the test.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "core/dice.h"
#include "core/game.h"

namespace kov::test {

// A read of typed input and where it fell in the output: `at` bytes had
// been printed when the game read `bytes` (empty: the input had ended).
struct TypedAt {
    std::size_t at;
    std::string bytes;
};

// Hands out a string one line per read, and counts the reads.
class StringInput final : public Input {
  public:
    std::size_t read(char* buf, std::size_t cap) override;
    void feed(std::string_view s) { data_.append(s); }
    std::size_t unread() const { return data_.size() - pos_; }  // bytes not handed over yet
    int reads = 0;       // reads made, the final one that found nothing included
    bool ended = false;  // a read found the input used up
    // When set, every line handed over is also written here, as a terminal
    // echoes what the player types: the output then reads like the screen.
    std::string* echoTo = nullptr;
    // When set, every read is noted here with the length of `printed` at
    // that moment, so the output stays as printed and the typed lines can
    // be put back where they were typed.
    std::vector<TypedAt>* noteTo = nullptr;
    const std::string* printed = nullptr;

  private:
    std::string data_;
    std::size_t pos_ = 0;
};

// Collects everything written, and how many writes it took.
class StringOutput final : public Output {
  public:
    bool write(std::string_view bytes) override {
        text.append(bytes);
        ++writes;
        return true;
    }
    std::string text;
    int writes = 0;
};

class ScriptedDice final : public Dice {
  public:
    int roll() override;
    void feed(const std::vector<int>& values) {
        values_.insert(values_.end(), values.begin(), values.end());
    }
    std::size_t left() const { return values_.size(); }
    int drawn = 0;

  private:
    std::deque<int> values_;
};

// Thrown by ScriptedDice when a scene draws more values than were scripted.
struct DiceRanOut {};

enum class Ending {
    Returned,    // the scene returned normally
    Death,       // the tombstone was drawn (killer says who)
    EndOfInput,  // the typed input ran out
    DiceRanOut,  // the scene drew more dice than were scripted (a failure)
};

const char* endingName(Ending e);

struct Result {
    std::string out;  // everything the scene printed
    Ending ending;
    std::string killer;  // the killer name at the end ("" when unset)
};

using Scene = void (*)(Game&);

class Session {
  public:
    Session() : con(in, out), g(con, dice) {}

    // Plays one scene (or playGame) with the given input and dice. The output
    // of earlier plays is not repeated in the result.
    Result play(Scene scene, std::string_view input, const std::vector<int>& rolls = {});

    // Makes the output read like the screen: typed lines appear where they
    // were typed. Off by default, so outputs hold only what the game printed.
    void echoInput() { in.echoTo = &out.text; }

    // Notes every read in `typed` instead, leaving the output untouched.
    void noteTyped() {
        in.noteTo = &typed;
        in.printed = &out.text;
    }
    std::vector<TypedAt> typed;

    // Clear it to let a run stop early with scripted dice unused (a game cut
    // short by the end of its input, say).
    bool strictDice = true;

    StringInput in;
    StringOutput out;
    ScriptedDice dice;
    Console con;
    Game g;
};

// Everything typed that no step has taken yet: the rest of the line the
// console holds, then the lines not yet handed over. It is read out through
// the console, so use it last; "" when all was taken or the input has ended.
std::string unread(Console& con, StringInput& in);

// The text with every ANSI colour code removed.
std::string plain(std::string_view s);

// How many times `needle` occurs in `hay` (non-overlapping).
std::size_t count(std::string_view hay, std::string_view needle);

}  // namespace kov::test
