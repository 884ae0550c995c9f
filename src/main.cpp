// KOV: Quest for Likes. Seeds the dice, plays the game on the terminal, and
// leaves with status 0 (130 when interrupted with Ctrl-C; SIGTERM, SIGHUP and a
// reader gone from a pipe end it by that signal, as for any Unix command).
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "core/signals.h"
#include "story/sequence.h"

int main() {
    std::srand(static_cast<std::uint32_t>(std::time(nullptr)));
    kov::FdInput in(0);
    kov::FdOutput out(1);
    kov::Console console(in, out);
    kov::RandDice dice;
    kov::Game game(console, dice);
    kov::leaveCleanlyOnSignals();
    kov::runGame(game);
    return 0;
}
