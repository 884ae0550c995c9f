// The game written as words, for screen readers and braille displays: the
// same bytes the game prints, turned into plain lines as they go out. The
// marks say what the bytes are, so nothing is guessed from the text: each
// picture becomes one line naming it, each status line one sentence of its
// values (a banner's with the story page it opens), each figure (the
// tombstone, the score box, a name spaced out) the words on its rows; colour
// codes and lines drawn as rules go, blank lines come one at a time, and a
// menu's choices are led by their keys; the
// player's name stays as the game shows it. Where the words between two
// waits would not fit one screen, they go out a screen at a time, each
// followed by a pause of its own (MorePause).
//
// This layer uses core/ and art/ only and makes no system call: the main
// that plays it on a terminal supplies the pause's waiting.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"

namespace kov::words {

// "Picture: Grull, the cave creature."
std::string pictureWords(std::string_view name);

// "Status: health 14 of 20, 3 Likes, weapon Fork, damage 2." with the values
// the look shows (a fight's line has no maximum, the fairy's no weapon). A
// banner says where the run stands too, the story page `page` (1 to
// kStoryPages) leading: "Page 5 of 21: health 14 of 20, 3 Likes, Fork,
// damage 2."; before the first page (0) it says it as the others do. The
// other looks come inside a page whose banner has said it.
std::string statusWords(StatusLook look, const StatusValues& v, int page = 0);

// A figure's rows as sentences, their drawing left out:
//   tombstone -> "Tombstone: R.I.P. HERE LIES. Bob. KILLED BY. Grull. ..."
//   heading "   G R U L L" -> "GRULL."
// `text` is the figure's bytes with the colour codes taken out.
std::string figureWords(std::string_view name, const std::string& text);

// The text with every control sequence (the colours) taken out.
std::string withoutColours(std::string_view bytes);

// The screen the words must fit: a pause's text and the row its cursor
// waits on.
inline constexpr int kRows = 24;
inline constexpr int kColumns = 80;

// What "press Enter for more" asks, between two screens of one stretch.
inline constexpr std::string_view kMorePrompt = "More to read. Press Enter.";

// The pause between two screens of one stretch of words. The terminal's
// waits on the player; without one (piped output, the tests' plain runs)
// no stretch pauses, and a long one goes out a piece at a time.
class MorePause {
  public:
    virtual ~MorePause() = default;
    // Whether to pause before the next screen. False when the player has
    // typed ahead (the rest goes out at once, the typed bytes kept for the
    // game) or the input has ended.
    virtual bool wanted() = 0;
    // Called once kMorePrompt is out: takes the line the player types at it.
    virtual void wait() = 0;
};

// The keys a menu offers, space-separated as Question::what gives them (empty
// for a question that is no menu), and the player's name, which is data: a
// "(K)" in it is no key's marker.
struct Keys {
    std::string_view offered;
    std::string_view name;
};

// An Output that writes the game's bytes to `next` as words. Set it as the
// console's marks observer too (Console::observe): the marks of a stretch
// come before its bytes.
class WordsOutput final : public Output, public OutputMarks {
  public:
    explicit WordsOutput(Output& next, MorePause* more = nullptr) : next_(next), more_(more) {
        spans_.reserve(64);
        asked_.reserve(16);
    }
    WordsOutput(const WordsOutput&) = delete;
    WordsOutput& operator=(const WordsOutput&) = delete;

    // The player's name as the game shows it (Game::name), left as it is
    // wherever it is printed; it must outlive this output.
    void showsName(const std::string& name) { name_ = &name; }

    bool write(std::string_view bytes) override;

    void picture(std::span<const std::string_view> lines, std::size_t start,
                 std::size_t end) override;
    void status(StatusLook look, const StatusValues& values, std::size_t start,
                std::size_t end) override;
    void figure(std::string_view name, std::size_t start, std::size_t end) override;
    void question(const Question& q, std::size_t at) override;
    // The story page about to begin: each banner from here on says it.
    void page(int number, std::size_t at) override;

  private:
    // The words written at once when piped.
    static constexpr std::size_t kPiece = std::size_t{8} * 1024;

    // A stretch of the output said in other words (a picture, a status line,
    // a figure). A figure's words need its bytes, so they come at write time.
    struct Span {
        enum class Kind { picture, status, figure };
        std::size_t start, end;
        Kind kind;
        std::string_view pictureName;  // a picture's, from art/picture_names.h
        std::size_t figure;            // a figure's name in figureNames_
        StatusLook look;               // a status line's look and values
        StatusValues values;
        int page;  // the story page a status line is on, 0 before the first
    };
    struct Asked {
        std::size_t at;
        std::string keys;  // a menu's keys, space-separated; empty for other questions
    };

    void addSpan(const Span& s);
    void render(std::string_view bytes, std::size_t from, Keys keys);
    void plainText(std::string_view text, Keys keys);
    std::string_view uncoloured(std::string_view raw);
    void endLine(std::string_view rest, Keys keys);
    void sayLine(std::string_view words);
    void sayPrompt(Keys keys);
    void sayWords(std::string_view words);
    bool sendPaged(std::string_view text);

    Output& next_;
    MorePause* more_;
    std::size_t received_ = 0;  // bytes of the game's output written so far
    const std::string* name_ = nullptr;
    int page_ = 0;  // the story page the run is on, 0 before the first
    std::vector<Span> spans_;
    std::vector<std::string> figureNames_;  // the names of the figures in spans_
    std::size_t nextSpan_ = 0;              // the first span of spans_ not yet said
    std::vector<Asked> asked_;
    std::string out_;          // the words of the write under way
    std::string said_;         // the words of one span
    std::string clean_;        // game text with its colour codes taken out
    std::string line_;         // the plain line being read, not yet said
    bool midLine_ = false;     // words of the current line have gone out
    bool blankSaid_ = true;    // the last line said was blank (or nothing was said)
    bool promptSaid_ = false;  // a question's prompt went out last, its line not ended
};

}  // namespace kov::words
