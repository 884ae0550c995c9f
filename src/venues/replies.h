// The roadside tavern's answer to a key it does not know. The pool player,
// the dancer and the wizard all say it, and so does the tavern's front door.
#pragma once

#include <string_view>

namespace kov {

// Printed as a line, with no empty line after it.
inline constexpr std::string_view oxbWrongKey =
    "Stop trying to break the game, you keyboard-mashing script kiddie.";

}  // namespace kov
