// The colours the game prints, as ANSI escape sequences, and nowhere else.
// They are string literals, so they join the text around them, printf formats
// included, which the compiler still checks:
//     g.con.textf(KOV_RED "FOR %i DAMAGE!\n\n" KOV_RESET, damage);
// A colour stays on until the next one or KOV_RESET, across lines and calls;
// where a line leaves one on for what follows, a comment there says so.
// This header includes nothing, so every layer, the pictures too, may use it.
#pragma once

#define KOV_RED "\033[31m"      // damage, deaths, the player's own hits
#define KOV_GREEN "\033[32m"    // the robot's and the admin's words, the fairy, loot
#define KOV_YELLOW "\033[33m"   // questions, menus and the pause prompts
#define KOV_BLUE "\033[34m"     // Mirrin's speech, the fairy's banner, the tombstone
#define KOV_MAGENTA "\033[35m"  // rewards and promotions
#define KOV_CYAN "\033[36m"     // the status banners
#define KOV_RESET "\033[0m"     // back to the terminal's own colour

// How every one of them starts (the signal handlers look for the last one sent).
#define KOV_CSI "\033["
