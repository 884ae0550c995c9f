// Writes what a session file types and what its dice say, for replaying it
// through the real executable (the dice fixture, support/scripted_rand.c,
// reads the dice file).
//   kov_session_extract NAME.log INPUT_FILE DICE_FILE
// INPUT_FILE gets the exact typed bytes; DICE_FILE the dice as decimal values
// separated by commas (empty when the game draws none). A malformed log
// exits 1 with "FILE:LINE: message" on stderr.
#include <cstdio>
#include <string>

#include "support/session_log.h"

namespace {

bool writeFile(const char* path, const std::string& bytes) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s NAME.log INPUT_FILE DICE_FILE\n", argv[0]);
        return 2;
    }
    std::string text;
    if (!kov::test::readFile(argv[1], text)) {
        std::fprintf(stderr, "%s:1: cannot be read\n", argv[1]);
        return 1;
    }
    kov::test::SessionLog log;
    const std::string error = kov::test::parseLog(text, argv[1], log);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string dice;
    for (int v : log.dice) {
        if (!dice.empty()) dice += ',';
        dice += std::to_string(v);
    }
    if (!writeFile(argv[2], log.input)) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    if (!writeFile(argv[3], dice)) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[3]);
        return 1;
    }
    return 0;
}
