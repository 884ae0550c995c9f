// A whole game written down as a file, NAME.log in tests/sessions/:
//
//   ## What the session shows, in one sentence.
//   #dice: 0 2, 0 2
//   Bob
//   (every following line is one typed line, read with its line break)
//
// Header lines start with '#'; "#dice:" lists the values rand() returns, in
// order (it may appear several times, the values append). Any other header
// line is an error. Typed lines take the escapes \\ \t \r \0 \xHH, and a
// '\' at the very end of a line drops its line break. The file carries no
// game code, so this part builds without the game (the extraction tool).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kov::test {

struct SessionLog {
    std::string summary;    // the sentence of the "## " line
    std::string input;      // the exact bytes typed
    std::vector<int> dice;  // what the draws return, in order
};

// Parses the text of a log; `file` names it in messages. Returns "" when it
// is well formed, otherwise "FILE:LINE: what is wrong".
std::string parseLog(std::string_view text, std::string_view file, SessionLog& into);

// Reads a whole file as bytes; false when it cannot be read.
bool readFile(const std::string& path, std::string& into);

// NAME of a session file: lower-case letters, digits and '-'.
bool validSessionName(std::string_view name);

}  // namespace kov::test
