// The two screens every scene shares: the status banner and the death check.
#pragma once

#include <string>
#include <string_view>

#include "core/game.h"
#include "core/shown.h"

namespace kov {

// The status line in one of its looks (core/console.h), marked with the
// values it shows. The banner's look is the whole banner: the title box in
// cyan over the line of health, Likes and weapon.
void statusLine(Game& g, StatusLook look);

// The banner that opens a scene: statusLine in the banner's look.
void stats(Game& g);

// The death check: returns while health is above 0; otherwise draws the
// tombstone naming the player and the killer, waits for one key and ends
// the run (throws RunEnded{Death}).
void checkDead(Game& g);

// Columns one character takes on screen: 2 for wide characters (CJK, Hangul,
// full-width forms, emoji), 0 for combining marks and zero-width ones, else 1.
int charColumns(char32_t cp);

// Columns a text takes on screen: UTF-8 decoded, wide characters count two,
// combining marks none, a stray byte one.
int screenColumns(std::string_view s);

// One row of the tombstone's body: the text centred between the bars. `room`
// is 28 for the player's name and 26 for the killer name (the extra space of
// an uneven split goes before a name and after a killer). A text shown wider
// than the stone's 27 columns keeps the whole shown characters that fit; a
// TAB is drawn as a space.
std::string stoneRow(const ShownText& text, int room);
// The same for a text with no control in it, such as a killer name: it is
// its own shown form.
std::string stoneRow(std::string_view text, int room);

}  // namespace kov
