// Ctrl-C, SIGTERM and SIGHUP at any point: reset the colour and end the line
// when that can be done without blocking, then leave: status 130 for Ctrl-C,
// killed by the signal itself for the other two.
#pragma once

namespace kov {

// Installs the handler for each of the three signals that is not ignored
// (a signal ignored from the start, as under nohup, stays ignored).
void leaveCleanlyOnSignals();

}  // namespace kov
