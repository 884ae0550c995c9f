// The four input steps, what each leaves over for the next, and when output
// reaches the terminal.
#include "core/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <ostream>
#include <string>

#include "art/colours.h"
#include "core/menu.h"
#include "core/status.h"
#include "support/cases.h"
#include "support/harness.h"
#include "support/marks.h"

using namespace kov;
using namespace kov::test;

namespace {

// What the steps of these tests ask; the marks' tests look at it.
constexpr Question kAsk = Question::word("test");

struct StepCase {
    const char* what;
    std::string input;
    char step;           // K waitKey, A readAnswer, D drainLine, N readNumber
    std::string answer;  // readAnswer's result
    int number;          // readNumber's result, starting from -777
    std::string rest;    // left over afterwards
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.what;
}

class Steps : public testing::TestWithParam<StepCase> {};

TEST_P(Steps, TakeWhatTheyShouldAndLeaveTheRest) {
    const StepCase& c = GetParam();
    StringInput in;
    StringOutput out;
    Console con(in, out);
    in.feed(c.input);
    int number = -777;
    switch (c.step) {
        case 'K':
            con.waitKey(kAsk);
            break;
        case 'A':
            EXPECT_EQ(con.readAnswer(kAsk), c.answer);
            break;
        case 'D':
            con.drainLine(kAsk);
            break;
        case 'N':
            con.readNumber(number, kAsk);
            EXPECT_EQ(number, c.number);
            break;
    }
    EXPECT_EQ(unread(con, in), c.rest);
}

const std::string k30 = "abcdefghijklmnopqrstuvwxyz1234";

const StepCase kSteps[] = {
    {"key, three letters", "abc\n", 'K', "", 0, "bc\n"},
    {"key, Enter alone", "\n", 'K', "", 0, ""},
    {"drain, three letters", "abc\n", 'D', "", 0, ""},
    {"drain, Enter alone", "\n", 'D', "", 0, ""},
    {"drain waits past nothing", "x\n", 'D', "", 0, ""},
    {"answer, the word yes", "yes\n", 'A', "yes\n", 0, ""},
    {"answer, Enter alone", "\n", 'A', "\n", 0, ""},
    {"answer, 18 characters", std::string(18, 'y') + "\n", 'A', std::string(18, 'y') + "\n", 0, ""},
    {"answer, 19 characters", std::string(19, 'y') + "\n", 'A', std::string(19, 'y'), 0, "\n"},
    {"answer, 30 characters", k30 + "\n", 'A', k30.substr(0, 19), 0, k30.substr(19) + "\n"},
    {"number then letters", "12abc\n", 'N', "", 12, "abc\n"},
    {"letters only", "abc\n", 'N', "", -777, "abc\n"},
    {"hexadecimal", "0x1A\n", 'N', "", 26, "\n"},
    {"hexadecimal, capital X", "0X1f\n", 'N', "", 31, "\n"},
    {"octal", "010\n", 'N', "", 8, "\n"},
    {"octal stops at 8", "08\n", 'N', "", 0, "8\n"},
    {"0x without a digit", "0xg\n", 'N', "", 0, "g\n"},
    {"negative", "-4\n", 'N', "", -4, "\n"},
    {"plus sign", "+5\n", 'N', "", 5, "\n"},
    {"sign without digits", "-a\n", 'N', "", -777, "a\n"},
    {"blank, then a lone sign", " - 5\n", 'N', "", -777, " 5\n"},
    {"Enter three times, then 5", "\n\n\n5\n", 'N', "", 5, "\n"},
    {"tabs and spaces first", " \t 7 \n", 'N', "", 7, " \n"},
    {"too big: clamped", "99999999999\n", 'N', "", INT_MAX, "\n"},
    {"too small: clamped", "-99999999999\n", 'N', "", INT_MIN, "\n"},
    {"smallest int", "-2147483648\n", 'N', "", INT_MIN, "\n"},
    {"endless digits", std::string(5000, '9') + "\n", 'N', "", INT_MAX, "\n"},
    // A last line that the input ends without a line break is still read.
    {"answer, last line unbroken", "yes", 'A', "yes", 0, ""},
    {"answer, 19 characters unbroken", std::string(19, 'y'), 'A', std::string(19, 'y'), 0, ""},
    {"drain, last line unbroken", "abc", 'D', "", 0, ""},
    {"number, last line unbroken", " 12", 'N', "", 12, ""},
    {"hexadecimal, last line unbroken", "0x1A", 'N', "", 26, ""},
    {"letters, last line unbroken", "abc", 'N', "", -777, "abc"}};

INSTANTIATE_TEST_SUITE_P(Console, Steps, testing::ValuesIn(kSteps), ByWhat());

TEST(Console, LeftOverInputFeedsTheNextStepsInOrder) {
    StringInput in;
    StringOutput out;
    Console con(in, out);
    in.feed("abc\nnext\n");
    con.waitKey(kAsk);                        // a
    EXPECT_EQ(con.readAnswer(kAsk), "bc\n");  // the rest of the line, at once
    EXPECT_EQ(in.reads, 1);
    int n = 3;
    con.readNumber(n, kAsk);  // waits for the next line: "next" is no number
    EXPECT_EQ(n, 3);
    EXPECT_EQ(con.readAnswer(kAsk), "next\n");
}

// An input that looks at what the player can see when the console waits.
class WatchingInput final : public Input {
  public:
    explicit WatchingInput(StringOutput& seen) : seen_(seen) {}
    std::size_t read(char* buf, std::size_t cap) override {
        shownAtRead.push_back(seen_.text);
        return inner.read(buf, cap);
    }
    StringInput inner;
    std::vector<std::string> shownAtRead;

  private:
    StringOutput& seen_;
};

TEST(Console, EverythingPrintedIsShownBeforeWaitingAndNotBefore) {
    StringOutput out;
    WatchingInput in(out);
    Console con(in, out);
    in.inner.feed("ab\n");
    con.text("What's your name? ");
    con.waitKey(kAsk);
    ASSERT_EQ(in.shownAtRead.size(), 1u);
    EXPECT_EQ(in.shownAtRead[0], "What's your name? ");
    con.line("more");
    con.waitKey(kAsk);  // left over: no wait, so nothing is written yet
    EXPECT_EQ(out.writes, 1);
    EXPECT_EQ(out.text, "What's your name? ");
    con.flush();
    EXPECT_EQ(out.text, "What's your name? more\n");
}

// An output nobody can see any more: a full disk, a terminal that hung up.
class GoneOutput final : public Output {
  public:
    bool write(std::string_view) override {
        ++writes;
        return false;
    }
    int writes = 0;
};

// A scene that prints around two pictures, a banner and a figure, with waits
// (and so flushes) between them.
void markedScene(Game& g) {
    static constexpr std::array<std::string_view, 2> art{"/\\", "\\/"};
    g.con.text("before ");
    g.con.picture(art);
    g.con.waitKey(kAsk);
    g.con.line("after the wait");
    stats(g);
    g.con.picture(art);
    const std::size_t at = g.con.printed();
    g.con.line("  A  B");
    g.con.figureFrom("spaced", at);
    g.con.pause(pauseQuit);
}

TEST(Console, MarksCoverExactlyTheirBytesAcrossFlushesAndChangeNoWrite) {
    Session plain;
    auto unmarked = plain.play(markedScene, "\n\n");

    Session s;
    MarkLog log;
    s.con.observe(&log);
    auto r = s.play(markedScene, "\n\n");
    // Observing changes neither the bytes nor the writes that carry them.
    EXPECT_EQ(r.out, unmarked.out);
    EXPECT_EQ(s.out.writes, plain.out.writes);

    Session banner;
    const std::string bannerBytes = banner.play(stats, "").out;
    using K = Mark::Kind;
    const std::vector<K> kinds{K::picture, K::question, K::picture, K::status,
                               K::picture, K::figure,   K::question};
    ASSERT_EQ(log.marks.size(), kinds.size());  // the banner's title box is a picture inside it
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(log.marks[i].kind, kinds[i]) << i;
    auto bytes = [&](const Mark& m) { return r.out.substr(m.start, m.end - m.start); };
    const auto& m = log.marks;
    EXPECT_EQ(bytes(m[0]), "/\\\n\\/\n");
    EXPECT_EQ(m[0].start, 7u);
    EXPECT_EQ(m[1].start, m[0].end);  // asked right after the picture
    EXPECT_EQ(m[1].question.what, "test");
    EXPECT_EQ(bytes(m[3]), bannerBytes);
    EXPECT_EQ(m[3].look, StatusLook::banner);
    EXPECT_GE(m[2].start, m[3].start);
    EXPECT_LE(m[2].end, m[3].end);
    EXPECT_EQ(bytes(m[4]), "/\\\n\\/\n");
    EXPECT_EQ(bytes(m[5]), "  A  B\n");
    EXPECT_EQ(m[5].name, "spaced");
    // The pause is asked where its prompt ends: the wait begins there.
    EXPECT_EQ(m[6].start, r.out.size());
    EXPECT_EQ(m[6].question.want, Question::Want::pause);
    EXPECT_EQ(m[6].question.what, "quit");
}

// Every step tells what it asks as it begins, once, even when what it takes
// was typed ahead and it never waits; a step that waits over several reads
// (a number after blank lines) is still one question.
TEST(Console, EveryStepMarksItsQuestionOnceAsItBegins) {
    const Question asked[] = {Question::keys("y n", "Yes|No"), Question::word("amount"),
                              Question::pause("continue"), Question::word("name")};
    StringInput in;
    StringOutput out;
    Console con(in, out);
    MarkLog log;
    con.observe(&log);
    in.feed("x\n\n\n7\nBob\n");
    con.text("a? ");
    EXPECT_EQ(con.readChoice(asked[0]), 'x');
    int n = 0;
    con.readNumber(n, asked[1]);
    EXPECT_EQ(n, 7);
    con.text("more");
    con.drainLine(asked[2]);  // the line break the number left
    EXPECT_EQ(con.readAnswer(asked[3]), "Bob\n");
    ASSERT_EQ(log.marks.size(), 4u);
    const std::size_t at[] = {3, 3, 7, 7};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log.marks[i].kind, Mark::Kind::question);
        EXPECT_EQ(log.marks[i].question.want, asked[i].want);
        EXPECT_EQ(log.marks[i].question.what, asked[i].what);
        EXPECT_EQ(log.marks[i].start, at[i]);
        EXPECT_EQ(log.marks[i].end, at[i]);
    }
}

TEST(Console, OutputThatIsGoneEndsTheRunBeforeItWaits) {
    StringInput in;
    GoneOutput out;
    Console con(in, out);
    in.feed("Bob\nmore\n");
    con.text("What's your name? ");
    EXPECT_THROW(con.readAnswer(kAsk), RunEnded);
    EXPECT_EQ(in.reads, 0);  // no question is waited on that nobody can see
    con.text(KOV_RESET "\n");
    con.flush();
    EXPECT_EQ(out.writes, 1);  // nothing more is tried either
    EXPECT_THROW(con.waitKey(kAsk), RunEnded);
}

TEST(Console, EveryStepEndsTheRunAtEndOfInput) {
    const std::function<void(Console&)> steps[] = {
        [](Console& c) { c.waitKey(kAsk); },
        [](Console& c) { c.readAnswer(kAsk); },
        [](Console& c) { c.drainLine(kAsk); },
        [](Console& c) {
            int n = 0;
            c.readNumber(n, kAsk);
        },
    };
    for (const auto& step : steps) {
        for (std::string input : {"", "ab", "   "}) {
            StringInput in;
            StringOutput out;
            Console con(in, out);
            in.feed(input);
            if (input == "ab") {
                con.waitKey(kAsk);
                con.waitKey(kAsk);
            }
            try {
                step(con);
                step(con);
                step(con);
                step(con);
                ADD_FAILURE() << "a step returned with no input left: '" << input << "'";
            } catch (const RunEnded& e) {
                EXPECT_EQ(e.why, RunEnded::Why::EndOfInput);
            }
        }
    }
}

TEST(Console, AnUnbrokenLastLineIsTakenAndOnlyTheNextStepEndsTheRun) {
    StringInput in;
    StringOutput out;
    Console con(in, out);
    in.feed("n");
    EXPECT_EQ(con.readChoice(kAsk), 'n');
    EXPECT_THROW(con.waitKey(kAsk), RunEnded);
}

TEST(Console, FormattedTextTakesValuesAsData) {
    StringInput in;
    StringOutput out;
    Console con(in, out);
    std::string name = "%s%n%i" KOV_RED;
    con.textf("Hi %s! %i", name.c_str(), -3);
    con.linef("%s", std::string(600, 'x').c_str());  // longer than the small buffer
    con.flush();
    EXPECT_EQ(out.text, "Hi %s%n%i" KOV_RED "! -3" + std::string(600, 'x') + "\n");
}

TEST(Console, PausePromptsAreExact) {
    struct Case {
        Pause p;
        const char* text;
    } cases[] = {
        {pauseCaps, KOV_YELLOW "Press Enter to Continue..." KOV_RESET "\n"},
        {pauseFairy, KOV_YELLOW "Press Enter to continue" KOV_RESET "\n"},
        {pauseSpaced, KOV_YELLOW "\n\nPress Enter to continue...\n\n" KOV_RESET},
        {pauseSpacedYellow, KOV_YELLOW "\n\nPress Enter to continue...\n\n" KOV_YELLOW},
        {pauseLead, KOV_YELLOW "\n\nPress Enter to continue..." KOV_RESET},
        {pauseShort, KOV_YELLOW "\nPress Enter to continue...\n\n" KOV_RESET},
        {pauseQuit, KOV_YELLOW "Press Enter to Quit..." KOV_RESET "\n"},
    };
    for (const Case& c : cases) {
        StringInput in;
        StringOutput out;
        Console con(in, out);
        in.feed("xy\n");
        con.pause(c.p);
        EXPECT_EQ(unread(con, in), "y\n");
        con.flush();
        EXPECT_EQ(out.text, c.text);
        in.feed("xy\n");
        con.pauseDrain(c.p);
        EXPECT_EQ(unread(con, in), "");
    }
}

TEST(Console, SharedRepliesHaveTheirShape) {
    EXPECT_EQ(scoldLine.back(), '\n');
    EXPECT_EQ(scoldLine.find('\033'), std::string_view::npos);
    EXPECT_EQ(noLikesLine.front(), '\n');
    EXPECT_EQ(std::count(noLikesLine.begin(), noLikesLine.end(), '\n'), 1);
}

}  // namespace

namespace {

// A terminal after Ctrl-D: the read that reports the end returns nothing, yet
// a later read would wait for more typing. The game must not read again.
TEST(Console, TheEndOfInputIsFinal) {
    StringInput in;
    StringOutput out;
    Console con(in, out);
    in.feed("ab");                          // typed, then Ctrl-D without Enter
    EXPECT_EQ(con.readAnswer(kAsk), "ab");  // the last piece still counts
    in.feed("c\n");                         // what a second read would bring
    EXPECT_THROW(con.waitKey(kAsk), RunEnded);
    EXPECT_THROW(con.drainLine(kAsk), RunEnded);
    EXPECT_EQ(in.reads, 2) << "read again after the end of input";
}

}  // namespace
