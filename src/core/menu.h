// What every menu shares: how an answer is matched against a key, and the
// stock replies to a key a menu does not know and to a player who cannot pay.
#pragma once

#include <string_view>

namespace kov {

// True when the answer's first byte is the key. A letter key is listed in
// both cases, so it matches either; any other key only itself. Nothing else
// is folded or trimmed: " y" is not y.
constexpr bool isKey(char answer, char key) {
    const bool letter = (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
    return answer == key || (letter && answer == (key ^ 0x20));
}

// A wrong key on pages 3, 4, 5, 7 and 19.
inline constexpr std::string_view scoldLine =
    "Quit mashing random keys, n00b. You can't break this game, only yourself.\n";

// The town's three venues.
inline constexpr std::string_view townWrongKey =
    "Did you fall asleep on your keyboard, or are you just that special?\n";

// The couch and the robot's shack on the outback road.
inline constexpr std::string_view roadsideWrongKey =
    "Y or N, you keyboard-mashing troglodyte. Two keys. You can do this.";

// The roadside tavern's pool player, dancer and wizard, and its front door.
inline constexpr std::string_view oxbWrongKey =
    "Stop trying to break the game, you keyboard-mashing script kiddie.";

// The Flare duels and the elves: a key that is neither a move nor a Flare
// the player still has.
inline constexpr std::string_view noFlaresLine = "You don't have any Flares!";
inline constexpr std::string_view badInputLine = "Bad input!";

// A purchase on the road (pages 4, 6 and 19) that the Likes do not cover.
inline constexpr std::string_view noLikesLine =
    "\nNice try, you penniless lurker. You don't have enough Likes for that!";

}  // namespace kov
