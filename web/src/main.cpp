// KOV: Quest for Likes in WebAssembly. The page (or the Node runner) owns the
// keyboard and the screen: the game's reads await bytes from JavaScript through
// Asyncify, its writes hand bytes to JavaScript, and everything between is the
// same library the terminal game runs.
//
// JavaScript side, set on the module before a run:
//   Module.kovRead(ptr, cap) -> Promise<n>: store up to cap typed bytes at ptr;
//       n > 0 bytes stored, 0 the input has ended, -1 the player pressed Ctrl-C.
//   Module.kovWrite(bytes): the game prints bytes (a Uint8Array copy).
//   Module.kovMark(kind, name, start, end), optional: a picture ('picture',
//       its name) or a status banner ('banner', '') lies at bytes start..end
//       of the run's output (end exclusive), reported before those bytes are
//       written.
// And exported for the page: kov_width(cp), the columns the game gives a
// character (the page erases and moves over typed text by the same count).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "art/picture_names.h"
#include "art/colours.h"
#include "core/status.h"
#include "cycle_dice.h"
#include "story/sequence.h"

namespace {

EM_ASYNC_JS(int, kovJsRead, (char* buf, int cap), { return await Module.kovRead(buf, cap); });

EM_JS(void, kovJsWrite, (const char* bytes, int n),
      { Module.kovWrite(HEAPU8.slice(bytes, bytes + n)); });

EM_JS(void, kovJsMark, (int banner, const char* name, int nameLen, double start, double end), {
    if (Module.kovMark)
        Module.kovMark(banner ? 'banner' : 'picture', UTF8ToString(name, nameLen), start, end);
});

class PageMarks final : public kov::OutputMarks {
  public:
    void picture(std::span<const std::string_view> lines, std::size_t start,
                 std::size_t end) override {
        const std::string_view name = kov::pictureName(lines);
        kovJsMark(0, name.data(), static_cast<int>(name.size()), static_cast<double>(start),
                  static_cast<double>(end));
    }
    void banner(std::size_t start, std::size_t end) override {
        kovJsMark(1, "", 0, static_cast<double>(start), static_cast<double>(end));
    }
};

// Ctrl-C: unwinds the run past the game to kov_run, as SIGINT leaves the
// terminal game.
struct Interrupted {};

class PageInput final : public kov::Input {
  public:
    std::size_t read(char* buf, std::size_t cap) override {
        const int n = kovJsRead(buf, static_cast<int>(cap));
        if (n < 0) throw Interrupted{};
        return static_cast<std::size_t>(n);
    }
};

class PageOutput final : public kov::Output {
  public:
    bool write(std::string_view bytes) override {
        if (!bytes.empty()) kovJsWrite(bytes.data(), static_cast<int>(bytes.size()));
        return true;
    }
};

std::vector<int> scriptedDice;

}  // namespace

extern "C" {

// The ?dice= / --dice values for the next run, one call per value: 1 when
// taken, 0 for a value rand() could never return (below 0), which is dropped.
EMSCRIPTEN_KEEPALIVE int kov_add_die(int value) {
    if (value < 0) return 0;
    scriptedDice.push_back(value);
    return 1;
}

// The columns the game's screen counts give the character `cp` (0, 1 or 2).
EMSCRIPTEN_KEEPALIVE int kov_width(unsigned cp) {
    return kov::charColumns(static_cast<char32_t>(cp));
}

// Plays one run: 1 when it reached the last page, 0 when it ended by a death
// or the end of input, 2 when it was interrupted.
EMSCRIPTEN_KEEPALIVE int kov_run(unsigned seed) {
    std::srand(seed);
    kov::web::CycleDice dice(std::exchange(scriptedDice, {}));
    PageInput in;
    PageOutput out;
    PageMarks marks;
    kov::Console console(in, out);
    console.observe(&marks);
    kov::Game game(console, dice);
    try {
        return kov::runGame(game) ? 1 : 0;
    } catch (const Interrupted&) {
        // As the terminal's handler: everything printed was flushed before the
        // read that was waiting, so only the colour reset and a line break follow.
        out.write(KOV_RESET "\n");
        return 2;
    }
}

}  // extern "C"
