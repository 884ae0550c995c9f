// The player's side of the game: everything printed and everything typed goes
// through one Console. Output is buffered and flushed only when the console is
// about to wait for input (or the run ends); input is taken byte by byte from a
// small buffer, so whatever one step leaves unread is what the next step sees.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kov {

// Where typed bytes come from. read() blocks until at least one byte is
// available and returns how many it stored; 0 means the input has ended.
class Input {
  public:
    virtual ~Input() = default;
    virtual std::size_t read(char* buf, std::size_t cap) = 0;
};

// Where printed bytes go. write() returns false once nobody can see the
// output any more (the reader is gone, the disk is full): the run then ends.
class Output {
  public:
    virtual ~Output() = default;
    virtual bool write(std::string_view bytes) = 0;
};

// What a wait for input asks of the player. `what` is, for keys, the answers
// offered, space-separated and as the prompt shows them ("y n", "K V W",
// "yes no"); for a word, what the typed line is ("name", "answer",
// "amount"); for a pause, what the key does ("continue", "quit", "attack",
// "dead"). `names`, for keys, says what each answer does, in their order and
// '|'-separated ("Yes|No"), for a page's buttons: a key offered without its
// name does not compile.
struct Question {
    enum class Want { keys, word, pause };
    Want want;
    std::string_view what;
    std::string_view names = {};

    static consteval Question keys(std::string_view offered, std::string_view named) {
        if (offered.empty() || count(offered, ' ') != count(named, '|'))
            throw "a key offered without its name, or a name without its key";
        return {Want::keys, offered, named};
    }
    static constexpr Question word(std::string_view meaning) { return {Want::word, meaning}; }
    static constexpr Question pause(std::string_view does) { return {Want::pause, does}; }

  private:
    static consteval std::size_t count(std::string_view s, char c) {
        std::size_t n = 0;
        for (const char x : s) n += x == c ? 1 : 0;
        return n;
    }
};

// The status line's looks: the scene banner's, the fights' (no maximum), the
// fights' on the elves' screen (which has turned cyan already), the taco
// truck's and the fairy's short one (health, maximum and Likes only).
enum class StatusLook { banner, fight, elves, truck, heal };

// The numbers a status line shows (which of them, its look says).
struct StatusValues {
    int health;
    int maxHealth;
    int likes;
    const char* weapon;
    int wepDam;
};

// The story's pages, told to OutputMarks::page from 1 to kStoryPages.
inline constexpr int kStoryPages = 21;

// Told what the output holds besides its bytes: where each picture, each
// status line and each figure (a block of text whose columns matter: the
// tombstone, the final score, a spaced-out name) lies, and what each wait for
// input asks. Offsets count from the first byte the run printed, the end
// exclusive; a question is marked where its wait begins. Only the web build
// sets one (the page draws pictures and figures as blocks, reads banners as
// words and offers the keys as buttons); the bytes and the writes that carry
// them are the same without it.
class OutputMarks {
  public:
    virtual ~OutputMarks() = default;
    virtual void picture(std::span<const std::string_view> lines, std::size_t start,
                         std::size_t end) = 0;
    virtual void status(StatusLook look, const StatusValues& values, std::size_t start,
                        std::size_t end) = 0;
    virtual void figure(std::string_view name, std::size_t start, std::size_t end) = 0;
    virtual void question(const Question& q, std::size_t at) = 0;
    // Where the run stands, said where nothing is printed for it: the page
    // about to begin (1 to kStoryPages), the name as the game keeps it, and the
    // game's values as the run ends at a death. Each is told at one offset.
    virtual void page(int /*number*/, std::size_t /*at*/) {}
    virtual void named(std::string_view /*name*/, std::size_t /*at*/) {}
    virtual void ended(const StatusValues& /*values*/, std::size_t /*at*/) {}
    // A menu: its options a line each, with what heads them (the question, a
    // fight's lives); its lines are kept as printed where the page reflows
    // the prose around it.
    virtual void menu(std::size_t /*start*/, std::size_t /*end*/) {}
};

// The seven pause prompts.
enum Pause {
    pauseCaps,          // "Press Enter to Continue..." and a line break
    pauseFairy,         // the fairy's own, with a line break
    pauseSpaced,        // blank lines around it; the scenes' usual pause
    pauseSpacedYellow,  // as pauseSpaced, but the colour stays yellow
    pauseLead,          // blank lines before it only
    pauseShort,         // one blank line before it
    pauseQuit,          // "Press Enter to Quit..." and a line break
};

// The text a prompt prints (line break included where it has one).
std::string_view pausePrompt(Pause p);

// The answer buffer holds 19 read bytes and an end mark.
inline constexpr std::size_t kAnswerMax = 19;

class Console {
  public:
    Console(Input& in, Output& out) : in_(in), out_(out) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Printing. The *f forms take a literal printf format; every value,
    // the player's name above all, goes in as an argument.
    void text(std::string_view s) { buf_.append(s); }
    void line(std::string_view s) {
        buf_.append(s);
        buf_.push_back('\n');
    }
    void textf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void linef(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // A picture: every line printed as a line.
    void picture(std::span<const std::string_view> lines);

    // The four input steps, each told what it asks (the marks' observer hears
    // it as the step begins). Each ends the run (throws RunEnded,
    // core/run_ended.h) when the input has ended before it got a byte; a step
    // that got some returns with what it got (a last line without a line
    // break counts).
    void waitKey(const Question& q);            // take exactly one byte
    std::string readAnswer(const Question& q);  // up to 19 bytes, stopping after a line break
    char readChoice(const Question& q) { return readAnswer(q).front(); }  // the answer's first byte
    void drainLine(const Question& q);  // take bytes up to and including a line break
    void readNumber(int& into,
                    const Question& q);  // as scanf(" %i"); stores nothing on a non-number

    // A pause: its prompt, then waitKey (or drainLine where a scene says so).
    void pause(Pause p);
    void pauseDrain(Pause p);

    // Send everything printed so far to the output.
    void flush();

    // The marks' observer (none by default) and the bytes printed so far.
    void observe(OutputMarks* marks) { marks_ = marks; }
    std::size_t printed() const { return flushed_ + buf_.size(); }
    // The status line or the figure that began at `start` and ends here.
    void statusFrom(StatusLook look, const StatusValues& values, std::size_t start) {
        if (marks_) marks_->status(look, values, start, printed());
    }
    void figureFrom(std::string_view name, std::size_t start) {
        if (marks_) marks_->figure(name, start, printed());
    }
    void markPage(int number) {
        if (marks_) marks_->page(number, printed());
    }
    void markName(std::string_view name) {
        if (marks_) marks_->named(name, printed());
    }
    void markEnd(const StatusValues& values) {
        if (marks_) marks_->ended(values, printed());
    }
    void menuFrom(std::size_t start) {
        if (marks_) marks_->menu(start, printed());
    }

  private:
    int peekByte();  // the next byte without taking it, -1 once the input has ended
    int takeByte();  // ends the run when the input has ended
    void ask(const Question& q) {
        if (marks_) marks_->question(q, printed());
    }
    void vappend(const char* fmt, std::va_list ap) __attribute__((format(printf, 2, 0)));

    Input& in_;
    Output& out_;
    std::string buf_;  // printed, not yet flushed
    char inBuf_[4096];
    std::size_t pos_ = 0, len_ = 0;
    bool ended_ = false;       // the input has reported its end once
    bool outputGone_ = false;  // a write failed for good: nothing more goes out
    std::size_t flushed_ = 0;  // bytes printed and flushed
    OutputMarks* marks_ = nullptr;
};

}  // namespace kov
