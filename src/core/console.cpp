#include "core/console.h"

#include <climits>
#include <cstdio>

#include "art/colours.h"
#include "core/run_ended.h"

namespace kov {

std::string_view pausePrompt(Pause p) {
    switch (p) {
        case pauseCaps:
            return KOV_YELLOW "Press Enter to Continue..." KOV_RESET "\n";
        case pauseFairy:
            return KOV_YELLOW "Press Enter to continue" KOV_RESET "\n";
        case pauseSpaced:
            return KOV_YELLOW "\n\nPress Enter to continue...\n\n" KOV_RESET;
        case pauseSpacedYellow:
            // Yellow again at the end, never reset: what follows prints in it.
            return KOV_YELLOW "\n\nPress Enter to continue...\n\n" KOV_YELLOW;
        case pauseLead:
            return KOV_YELLOW "\n\nPress Enter to continue..." KOV_RESET;
        case pauseShort:
            return KOV_YELLOW "\nPress Enter to continue...\n\n" KOV_RESET;
        case pauseQuit:
            return KOV_YELLOW "Press Enter to Quit..." KOV_RESET "\n";
    }
    return {};
}

void Console::vappend(const char* fmt, std::va_list ap) {
    std::va_list again;
    va_copy(again, ap);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, ap);
    if (n < 0) {
        va_end(again);
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        buf_.append(small, static_cast<std::size_t>(n));
    } else {
        std::size_t at = buf_.size();
        buf_.resize(at + static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf_.data() + at, static_cast<std::size_t>(n) + 1, fmt, again);
        buf_.resize(at + static_cast<std::size_t>(n));
    }
    va_end(again);
}

void Console::textf(const char* fmt, ...) {
    std::va_list ap;
    va_start(ap, fmt);
    vappend(fmt, ap);
    va_end(ap);
}

void Console::linef(const char* fmt, ...) {
    std::va_list ap;
    va_start(ap, fmt);
    vappend(fmt, ap);
    va_end(ap);
    buf_.push_back('\n');
}

void Console::picture(std::span<const std::string_view> lines) {
    const std::size_t start = printed();
    for (std::string_view l : lines) line(l);
    if (marks_) marks_->picture(lines, start, printed());
}

void Console::flush() {
    if (!buf_.empty() && !outputGone_) outputGone_ = !out_.write(buf_);
    flushed_ += buf_.size();
    buf_.clear();
}

int Console::peekByte() {
    if (pos_ == len_) {
        // The end of input is final: a terminal answers the read after a
        // Ctrl-D by waiting again, and the player asked to leave.
        if (ended_) return -1;
        flush();  // about to wait: the player must see everything first
        // Nobody sees the questions any more: nothing is left to play for.
        if (outputGone_) {
            ended_ = true;
            return -1;
        }
        pos_ = 0;
        len_ = in_.read(inBuf_, sizeof inBuf_);
        if (len_ == 0) {
            ended_ = true;
            return -1;
        }
    }
    return static_cast<unsigned char>(inBuf_[pos_]);
}

int Console::takeByte() {
    int c = peekByte();
    if (c < 0) throw RunEnded{RunEnded::Why::EndOfInput};
    ++pos_;
    return c;
}

void Console::waitKey(const Question& q) {
    ask(q);
    takeByte();
}

// A last line with no line break before the end of input is still a line:
// only a step that gets no byte at all ends the run.
std::string Console::readAnswer(const Question& q) {
    ask(q);
    std::string answer(1, static_cast<char>(takeByte()));
    while (answer.back() != '\n' && answer.size() < kAnswerMax && peekByte() >= 0)
        answer.push_back(static_cast<char>(takeByte()));
    return answer;
}

void Console::drainLine(const Question& q) {
    ask(q);
    if (takeByte() == '\n') return;
    while (peekByte() >= 0 && takeByte() != '\n') {
    }
}

namespace {

bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digitValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

}  // namespace

void Console::readNumber(int& into, const Question& q) {
    ask(q);
    while (isSpace(peekByte())) ++pos_;
    if (peekByte() < 0) throw RunEnded{RunEnded::Why::EndOfInput};  // nothing but blanks

    bool negative = false;
    if (peekByte() == '+' || peekByte() == '-') negative = takeByte() == '-';

    int base = 10;
    bool haveDigits = false;
    if (peekByte() == '0') {
        takeByte();
        haveDigits = true;  // a lone 0 (or "0x" with no hex digit) reads as 0
        base = 8;
        if (peekByte() == 'x' || peekByte() == 'X') {
            takeByte();
            base = 16;
        }
    }
    // Accumulate as a magnitude that saturates, so any number of digits is
    // safe; the result is clamped to the int range.
    long long magnitude = 0;
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    while (digitValue(peekByte()) < base) {
        magnitude = magnitude * base + digitValue(takeByte());
        if (magnitude > limit) magnitude = limit;
        haveDigits = true;
    }
    if (!haveDigits) return;  // not a number: nothing stored
    long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) value = INT_MAX;
    into = static_cast<int>(value);
}

namespace {

Question pauseQuestion(Pause p) {
    return Question::pause(p == pauseQuit ? "quit" : "continue");
}

}  // namespace

void Console::pause(Pause p) {
    text(pausePrompt(p));
    waitKey(pauseQuestion(p));
}

void Console::pauseDrain(Pause p) {
    text(pausePrompt(p));
    drainLine(pauseQuestion(p));
}

}  // namespace kov
