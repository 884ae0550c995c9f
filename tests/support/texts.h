// Texts the game prints in many scenes, for tests that look for them: the
// banner's title, the pause prompts, the healing offer, the tombstone's rows
// and the shared replies.
#pragma once

#include <string>

#include "art/colours.h"
#include "core/console.h"
#include "core/menu.h"

namespace kov::test {

// The title row of the status banner (the start-up title has it too).
inline const std::string kTitle = "*  KOV: QUEST FOR LIKES  *";

// The pause prompts as printed, and the words most of them share.
inline const std::string kCaps{pausePrompt(pauseCaps)};
inline const std::string kSpaced{pausePrompt(pauseSpaced)};
inline const std::string kSpacedYellow{pausePrompt(pauseSpacedYellow)};
inline const std::string kLead{pausePrompt(pauseLead)};
inline const std::string kShort{pausePrompt(pauseShort)};
inline const std::string kQuit{pausePrompt(pauseQuit)};
inline const std::string kPressEnter = "Press Enter to continue...";

// The fairy's question after a scene that left the player hurt.
inline const std::string kHealOffer = "Do you wish to heal before continuing?";

// The tombstone: blue from its first line, and two of its rows.
inline const std::string kTombstoneTop = KOV_BLUE;
inline const std::string kHereLies = "HERE  LIES";
inline const std::string kKilledBy = "KILLED  BY";

// The shared replies as lines.
inline const std::string kScold = std::string(scoldLine) + "\n";
inline const std::string kNoLikes = std::string(noLikesLine) + "\n";

}  // namespace kov::test
