/*
 * Runs one game from start to finish: runGame calls playGame, which resets the player, asks for a
 * name and calls the pages in order. A run that ends early unwinds as RunEnded and is caught in
 * runGame, so true comes back only when the last page has returned.
 */
#include "core/sequence.h"

#include "core/status.h"
#include "story/pages.h"

namespace kov {

namespace {

// When the 19-byte cut falls inside a multi-byte UTF-8 character, the stored
// name drops that incomplete character; the bytes taken stay the same.
void dropCutCharacter(std::string& name) {
    // Walks back over continuation bytes, so lead ends one past the lead byte. With 18 letters and
    // a lone 0xC3, need is 2, have is 1, and the name shrinks to 18 bytes.
    std::size_t lead = name.size();
    while (lead > 0 && (static_cast<unsigned char>(name[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0) return;
    auto b = static_cast<unsigned char>(name[lead - 1]);
    std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    std::size_t have = name.size() - (lead - 1);
    if (b >= 0xC0 && have < need) name.resize(lead - 1);
}

}  // namespace

void getName(Game& g) {
    g.con.text("\033[33m\n\nWhat's your name? \033[0m");
    std::string line = g.con.readAnswer();
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    } else {
        dropCutCharacter(line);
    }
    g.name = line;
    g.con.pause(pauseCaps);
}

void playGame(Game& g) {
    g.likes = 0;
    g.health = 20;
    g.weapon = "Weak Little Fists";
    g.wepDam = 1;
    g.con.line("\n\n                   **************************");
    g.con.line("                   *  KOV: QUEST FOR LIKES  *");
    g.con.line("                   **************************\n\n");
    getName(g);
    stats(g);
    void (*const pages[])(Game&) = {page1,  page2,  page3,  page4,  page5,  page6,  page7,
                                page8,  page9,  page10, page11, page12, page13, page14,
                                page15, page16, page17, page18, page19, page20, page21};
    for (auto* page : pages) page(g);
}

bool runGame(Game& g) {
    bool finished = false;
    try {
        playGame(g);
        finished = true;
    } catch (const RunEnded& end) {
        if (end.why == RunEnded::Why::EndOfInput) g.con.text("\033[0m\n");
    }
    // Both endings pass here; without it, text printed since the last wait would stay in the
    // buffer.
    g.con.flush();
    return finished;
}

}  // namespace kov
