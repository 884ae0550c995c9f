// KOV: Quest for Likes in WebAssembly. The page (or the Node runner) owns the
// keyboard and the screen: the game's reads await bytes from JavaScript through
// Asyncify, its writes hand bytes to JavaScript, and everything between is the
// same library the terminal game runs.
//
// JavaScript side, set on the module before a run:
//   Module.kovRead(ptr, cap) -> Promise<n>: store up to cap typed bytes at ptr;
//       n > 0 bytes stored, 0 the input has ended, -1 the player pressed Ctrl-C.
//   Module.kovWrite(bytes): the game prints bytes (a Uint8Array copy).
//   Module.kovMark(kind, name, start, end, extra), optional: what lies at
//       bytes start..end of the run's output (end exclusive, offsets from the
//       run's first byte), told before those bytes are written. `extra` is a
//       JSON text, or absent:
//     'picture', its name (art/picture_names.h): a drawing; no extra.
//     'banner', '': the scene's banner (title box and status line), extra
//         {"health":14,"maxHealth":20,"likes":3,"weapon":"Fork","wepDam":2}.
//     'status', 'fight' | 'truck' | 'heal': a status line outside a banner,
//         extra the values it shows: fight {health,likes,weapon,wepDam},
//         truck all five, heal {health,maxHealth,likes}.
//     'figure', 'tombstone' | 'score' | 'heading': a block whose columns
//         matter (the tombstone, the final score box, a name spaced out wide
//         over a fight); no extra.
//     'menu', '': a menu, its options a line each with what heads them (a
//         question, a fight's lives), kept as printed; no extra.
//     'question', 'keys' | 'word' | 'pause': the game is about to wait for
//         the answer to what it printed up to start (start == end). extra
//         {"want":"keys","keys":["y","n"],"names":["Yes","No"]} (each key
//         sent as a line, e.g. "K\n"; letters in either case; names: what
//         each does, in the same order), {"want":"word","word":"name"|"answer"|
//         "amount"} or {"want":"pause","pause":"continue"|"quit"|"attack"|
//         "dead"} (any key, Enter most simply).
//     'page', '1' .. '21': the story page about to begin; 'name', the name
//         as the game keeps and prints it; 'ended', '': the game's values as
//         a death ends the run (extra as a banner's). Each at one offset.
//   Module.kovMarkKinds, optional: the kinds the page takes beyond 'picture'
//       and 'banner' (e.g. ['status', 'figure', 'question']); the others are
//       not sent, so a page that knows only the first two gets only them.
// And exported for the page: kov_width(cp), the columns the game gives a
// character (the page erases and moves over typed text by the same count).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/colours.h"
#include "art/picture_names.h"
#include "core/status.h"
#include "cycle_dice.h"
#include "story/sequence.h"

namespace {

EM_ASYNC_JS(int, kovJsRead, (char* buf, int cap), { return await Module.kovRead(buf, cap); });

EM_JS(void, kovJsWrite, (const char* bytes, int n),
      { Module.kovWrite(HEAPU8.slice(bytes, bytes + n)); });

EM_JS(void, kovJsMark,
      (const char* kind, const char* name, int nameLen, double start, double end, const char* extra,
       int extraLen),
      {
          if (!Module.kovMark) return;
          const k = UTF8ToString(kind);
          const wanted = k == 'picture' || k == 'banner' ||
                         (Array.isArray(Module.kovMarkKinds) && Module.kovMarkKinds.includes(k));
          if (!wanted) return;
          const n = UTF8ToString(name, nameLen);
          if (extraLen > 0)
              Module.kovMark(k, n, start, end, UTF8ToString(extra, extraLen));
          else
              Module.kovMark(k, n, start, end);
      });

void mark(const char* kind, std::string_view name, std::size_t start, std::size_t end,
          std::string_view extra = {}) {
    kovJsMark(kind, name.data(), static_cast<int>(name.size()), static_cast<double>(start),
              static_cast<double>(end), extra.data(), static_cast<int>(extra.size()));
}

// A JSON object built field by field: {"a":1,"b":"text"}.
class Json {
  public:
    Json& number(std::string_view key, int value) {
        field(key);
        text_ += std::to_string(value);
        return *this;
    }
    Json& string(std::string_view key, std::string_view value) {
        field(key);
        quote(value);
        return *this;
    }
    // A list of the parts of `joined` between each `by`, as strings.
    Json& list(std::string_view key, std::string_view joined, char by) {
        field(key);
        text_ += '[';
        bool first = true;
        while (!joined.empty()) {
            const std::size_t at = joined.find(by);
            if (!first) text_ += ',';
            quote(joined.substr(0, at));
            first = false;
            joined = at == std::string_view::npos ? "" : joined.substr(at + 1);
        }
        text_ += ']';
        return *this;
    }
    std::string done() { return text_ + '}'; }

  private:
    void field(std::string_view key) {
        text_ += text_.size() == 1 ? "" : ",";
        quote(key);
        text_ += ':';
    }
    // The game's own texts: ASCII, but quotes and backslashes escaped all the same.
    void quote(std::string_view s) {
        text_ += '"';
        for (char c : s) {
            if (c == '"' || c == '\\') text_ += '\\';
            if (static_cast<unsigned char>(c) < 0x20) continue;
            text_ += c;
        }
        text_ += '"';
    }
    std::string text_ = "{";
};

const char* wantName(kov::Question::Want w) {
    switch (w) {
        case kov::Question::Want::keys:
            return "keys";
        case kov::Question::Want::word:
            return "word";
        case kov::Question::Want::pause:
            return "pause";
    }
    return "";
}

class PageMarks final : public kov::OutputMarks {
  public:
    void picture(std::span<const std::string_view> lines, std::size_t start,
                 std::size_t end) override {
        mark("picture", kov::pictureName(lines), start, end);
    }
    void status(kov::StatusLook look, const kov::StatusValues& v, std::size_t start,
                std::size_t end) override {
        using kov::StatusLook;
        Json values;
        values.number("health", v.health);
        if (look != StatusLook::fight && look != StatusLook::elves)
            values.number("maxHealth", v.maxHealth);
        values.number("likes", v.likes);
        if (look != StatusLook::heal) values.string("weapon", v.weapon).number("wepDam", v.wepDam);
        const std::string extra = values.done();
        switch (look) {
            case StatusLook::banner:
                mark("banner", "", start, end, extra);
                break;
            case StatusLook::fight:
            case StatusLook::elves:
                mark("status", "fight", start, end, extra);
                break;
            case StatusLook::truck:
                mark("status", "truck", start, end, extra);
                break;
            case StatusLook::heal:
                mark("status", "heal", start, end, extra);
                break;
        }
    }
    void figure(std::string_view name, std::size_t start, std::size_t end) override {
        mark("figure", name, start, end);
    }
    void menu(std::size_t start, std::size_t end) override { mark("menu", "", start, end); }
    void question(const kov::Question& q, std::size_t at) override {
        const char* want = wantName(q.want);
        Json extra;
        extra.string("want", want);
        if (q.want == kov::Question::Want::keys) {
            extra.list("keys", q.what, ' ').list("names", q.names, '|');
        } else {
            extra.string(want, q.what);
        }
        mark("question", want, at, at, extra.done());
    }
    void page(int number, std::size_t at) override { mark("page", std::to_string(number), at, at); }
    void named(std::string_view name, std::size_t at) override { mark("name", name, at, at); }
    void ended(const kov::StatusValues& v, std::size_t at) override {
        mark("ended", "", at, at,
             Json{}
                 .number("health", v.health)
                 .number("maxHealth", v.maxHealth)
                 .number("likes", v.likes)
                 .string("weapon", v.weapon)
                 .number("wepDam", v.wepDam)
                 .done());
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
