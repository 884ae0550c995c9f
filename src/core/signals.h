// The keys and signals that leave or suspend the game at any point. Ctrl-C,
// Ctrl-\ (SIGQUIT), SIGTERM and SIGHUP reset the colour and end the line when
// that can be done without blocking, then leave: status 130 for Ctrl-C, killed
// by the signal itself for the others. Ctrl-Z (SIGTSTP) resets the colour
// before the game stops, and when it continues in the foreground the colour
// that was on comes back.
#pragma once

#include <string_view>

namespace kov {

// Installs the handlers. A signal ignored from the start (SIGHUP under nohup,
// SIGTSTP where there is no job control) stays ignored.
void leaveCleanlyOnSignals();

// Called with every run of bytes that reached standard output: the last colour
// code among them is the colour a continued game puts back.
void rememberColour(std::string_view written);

}  // namespace kov
