// KOV: Quest for Likes. Seeds the dice, plays the game on the terminal, and
// always leaves with status 0 (130 when interrupted).
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "core/sequence.h"
#include "core/signals.h"

int main() {
    std::srand(static_cast<std::uint32_t>(std::time(nullptr)));
    kov::FdInput in(0);
    kov::FdOutput out(1);
    kov::Console console(in, out);
    kov::RandDice dice;
    kov::Game game(console, dice);
    kov::leaveCleanlyOnInterrupt();
    try {
        kov::playGame(game);
    } catch (const kov::RunEnded& end) {
        if (end.why == kov::RunEnded::Why::EndOfInput) console.text("\033[0m\n");
    }
    console.flush();
    return 0;
}
