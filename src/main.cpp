// KOV: Quest for Likes. Seeds the dice, plays the game on the terminal, and
// leaves with status 0 (130 when interrupted with Ctrl-C; SIGTERM, SIGHUP,
// SIGQUIT and a reader gone from a pipe end it by that signal, as for any Unix
// command). Output that cannot be delivered ends the run with one line on
// standard error and status 1.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "story/sequence.h"
#include "terminal/colour_memory.h"
#include "terminal/fd_io.h"
#include "terminal/signals.h"

int main() {
    std::srand(static_cast<std::uint32_t>(std::time(nullptr)));
    kov::FdInput in(0);
    kov::FdOutput out(1);
    kov::ColourMemory shown(out);  // the colour Ctrl-Z takes off and puts back
    kov::Console console(in, shown);
    kov::RandDice dice;
    kov::Game game(console, dice);
    kov::leaveCleanlyOnSignals(shown);
    kov::runGame(game);
    if (out.error() == 0) return 0;
    std::fprintf(stderr, "kovquest: cannot write the game's output: %s\n",
                 std::strerror(out.error()));
    return 1;
}
