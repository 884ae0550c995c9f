// Plays a session file's game in-process as kovquest-words plays it: the
// game's output through WordsOutput, each "press Enter for more" pause
// answered with an Enter of its own, as a player at a terminal would.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/session_replay.h"

namespace kov::test {

// The words of a session. `paged`: screens a terminal's height, the Enter
// typed at each pause noted in `typed` and counted in `morePauses`;
// otherwise the words go out whole, as piped.
struct WordsReplay {
    Replay run;  // its `typed` holds the Enters at the pauses between screens too
    std::vector<TypedAt> gameTyped;  // the game's own reads alone
    int morePauses = 0;
    // Where each wait fell in run.out: a question of the game's or a pause
    // between screens (the screens lie between them).
    std::vector<std::size_t> waits;
};
WordsReplay replayWords(const SessionLog& log, bool paged = true);

}  // namespace kov::test
