// The keys and signals that leave or suspend the game at any point. Ctrl-C,
// Ctrl-\ (SIGQUIT), SIGTERM and SIGHUP reset the colour and end the line when
// that can be done without blocking, then leave: status 130 for Ctrl-C, killed
// by the signal itself for the others. Ctrl-Z (SIGTSTP) resets the colour
// before the game stops, and when it continues in the foreground the colour
// that was on comes back.
#pragma once

#include "terminal/colour_memory.h"

namespace kov {

// Installs the handlers. `shown` must be what standard output is written
// through, and outlive them: its colour is the one a continued game puts back.
// A signal ignored from the start (SIGHUP under nohup, SIGTSTP where there is
// no job control) stays ignored. Without `colours` (a program that prints
// none) the way out only ends the line, and Ctrl-Z and `fg` write nothing.
void leaveCleanlyOnSignals(const ColourMemory& shown, bool colours = true);

}  // namespace kov
