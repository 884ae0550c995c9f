// How a run unwinds when it is over.
#pragma once

namespace kov {

// Thrown to unwind a finished run to main (or to a test): a death after the
// tombstone's key, or the end of standard input at any step.
struct RunEnded {
    enum class Why { Death, EndOfInput };
    Why why;
};

}  // namespace kov
