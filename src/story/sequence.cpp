#include "story/sequence.h"

#include <iterator>

#include "art/colours.h"
#include "art/frames.h"
#include "core/run_ended.h"
#include "core/shown.h"
#include "core/status.h"
#include "core/utf8.h"
#include "story/pages.h"

namespace kov {

namespace {

// When the 19-byte cut falls inside a multi-byte UTF-8 character, the stored
// name drops that incomplete character; the bytes taken stay the same.
void dropCutCharacter(std::string& name) {
    std::size_t lead = name.size();
    while (lead > 0 && utf8::isContinuation(static_cast<unsigned char>(name[lead - 1]))) --lead;
    if (lead == 0) return;
    const std::size_t start = lead - 1;
    const auto need =
        static_cast<std::size_t>(utf8::sequenceLength(static_cast<unsigned char>(name[start])));
    if (need > 1 && name.size() - start < need) name.resize(start);
}

}  // namespace

void getName(Game& g) {
    g.con.text(KOV_YELLOW "\n\nWhat's your name? " KOV_RESET);
    std::string line = g.con.readAnswer(Question::word("name"));
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    } else {
        dropCutCharacter(line);
    }
    // The name is kept as it is shown, so every line that prints it, and the
    // tombstone that measures it, has the form no terminal acts on.
    g.name = ShownText(line);
    g.con.markName(g.name.str());
    g.con.pause(pauseCaps);
}

void playGame(Game& g) {
    g.startRun();
    g.con.text("\n\n");
    g.con.picture(titleBox);
    g.con.text("\n\n");
    getName(g);
    stats(g);
    void (*const pages[])(Game&) = {page1,  page2,  page3,  page4,  page5,  page6,  page7,
                                    page8,  page9,  page10, page11, page12, page13, page14,
                                    page15, page16, page17, page18, page19, page20, page21};
    static_assert(std::size(pages) == kStoryPages);
    int number = 0;
    for (auto* page : pages) {
        g.con.markPage(++number);
        page(g);
    }
}

bool runGame(Game& g) {
    bool finished = false;
    try {
        playGame(g);
        finished = true;
    } catch (const RunEnded& end) {
        if (end.why == RunEnded::Why::EndOfInput) g.con.text(KOV_RESET "\n");
    }
    g.con.flush();
    return finished;
}

}  // namespace kov
