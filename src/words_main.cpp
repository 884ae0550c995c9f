// KOV: Quest for Likes in words, for screen readers and braille displays:
// the same game as kovquest, the same dice drawn in the same order, its
// output written as plain lines (src/words/). It leaves as kovquest does:
// status 0, 130 after Ctrl-C, SIGTERM, SIGHUP, SIGQUIT and a reader gone from
// a pipe by that signal, 1 with one line on standard error when the output
// cannot be delivered.
//
// On a terminal (standard input and output both one), words that would not
// fit one screen of 24 rows go out a screen at a time, each screen but the
// last followed by "More to read. Press Enter." That pause takes the one line
// typed at it, whatever it holds; a line the player typed before the pause
// showed is the game's, and the rest of the words then go out at once. So
// the game reads exactly the lines typed at its own questions, as kovquest
// does, and the same answers give the same story. Piped, there is no such
// pause: the words go out whole and every typed byte is the game's.
#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "story/sequence.h"
#include "terminal/colour_memory.h"
#include "terminal/fd_io.h"
#include "terminal/signals.h"
#include "words/words.h"

namespace {

// Standard input, which the pause between screens reads too: once either has
// found the end, the game finds it at its next read.
class TypedInput final : public kov::Input {
  public:
    std::size_t read(char* buf, std::size_t cap) override {
        if (ended_) return 0;
        const std::size_t n = fd_.read(buf, cap);
        ended_ = n == 0;
        return n;
    }
    bool ended() const { return ended_; }
    // Takes bytes up to and including a line break, one at a time, so
    // nothing typed after it is taken.
    void takeLine() {
        char c = 0;
        while (read(&c, 1) == 1 && c != '\n') {
        }
    }

  private:
    kov::FdInput fd_{0};
    bool ended_ = false;
};

class TerminalMore final : public kov::words::MorePause {
  public:
    explicit TerminalMore(TypedInput& in) : in_(in) {}
    bool wanted() override {
        if (in_.ended()) return false;
        pollfd p{0, POLLIN, 0};
        return ::poll(&p, 1, 0) == 0;  // nothing typed ahead
    }
    void wait() override { in_.takeLine(); }

  private:
    TypedInput& in_;
};

}  // namespace

int main() {
    std::srand(static_cast<std::uint32_t>(std::time(nullptr)));
    TypedInput in;
    kov::FdOutput out(1);
    // The signal handlers take a colour memory; no colour ever goes out, so
    // the words go past it.
    const kov::ColourMemory shown(out);
    TerminalMore more(in);
    const bool onTerminal = ::isatty(0) == 1 && ::isatty(1) == 1;
    kov::words::WordsOutput words(out, onTerminal ? &more : nullptr);
    kov::Console console(in, words);
    console.observe(&words);
    kov::RandDice dice;
    kov::Game game(console, dice);
    words.showsName(game.name);
    kov::leaveCleanlyOnSignals(shown, false);  // no colour to reset or put back
    kov::runGame(game);
    if (out.error() == 0) return 0;
    std::fprintf(stderr, "kovquest-words: cannot write the game's output: %s\n",
                 std::strerror(out.error()));
    return 1;
}
