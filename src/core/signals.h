// Ctrl-C at any prompt: reset the colour, end the line, exit with status 130.
#pragma once

namespace kov {

void leaveCleanlyOnInterrupt();

}  // namespace kov
