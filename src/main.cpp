// KOV: Quest for Likes. Seeds the dice, plays the game on the terminal, and
// always leaves with status 0 (130 when interrupted).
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
    kov::leaveCleanlyOnInterrupt();
    kov::runGame(game);
    return 0;
}
