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

using namespace kov;
using namespace kov::test;

namespace {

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
            con.waitKey();
            break;
        case 'A':
            EXPECT_EQ(con.readAnswer(), c.answer);
            break;
        case 'D':
            con.drainLine();
            break;
        case 'N':
            con.readNumber(number);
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
    con.waitKey();                        // a
    EXPECT_EQ(con.readAnswer(), "bc\n");  // the rest of the line, at once
    EXPECT_EQ(in.reads, 1);
    int n = 3;
    con.readNumber(n);  // waits for the next line: "next" is no number
    EXPECT_EQ(n, 3);
    EXPECT_EQ(con.readAnswer(), "next\n");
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
    con.waitKey();
    ASSERT_EQ(in.shownAtRead.size(), 1u);
    EXPECT_EQ(in.shownAtRead[0], "What's your name? ");
    con.line("more");
    con.waitKey();  // left over: no wait, so nothing is written yet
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

// Records the marks as the web build's observer gets them.
struct MarkLog final : OutputMarks {
    struct Mark {
        const std::string_view* picture;  // null for a banner
        std::size_t start, end;
    };
    void picture(std::span<const std::string_view> lines, std::size_t start,
                 std::size_t end) override {
        marks.push_back({lines.data(), start, end});
    }
    void banner(std::size_t start, std::size_t end) override {
        marks.push_back({nullptr, start, end});
    }
    std::vector<Mark> marks;
};

// A scene that prints around two pictures and a banner, with a wait (and so
// a flush) between them.
void markedScene(Game& g) {
    static constexpr std::array<std::string_view, 2> art{"/\\", "\\/"};
    g.con.text("before ");
    g.con.picture(art);
    g.con.waitKey();
    g.con.line("after the wait");
    stats(g);
    g.con.picture(art);
}

TEST(Console, MarksCoverExactlyTheBytesOfEachPictureAndBannerAcrossFlushes) {
    Session plain;
    auto unmarked = plain.play(markedScene, "\n");

    Session s;
    MarkLog log;
    s.con.observe(&log);
    auto r = s.play(markedScene, "\n");
    // Observing changes neither the bytes nor the writes that carry them.
    EXPECT_EQ(r.out, unmarked.out);
    EXPECT_EQ(s.out.writes, plain.out.writes);

    Session banner;
    const std::string bannerBytes = banner.play(stats, "").out;
    ASSERT_EQ(log.marks.size(), 4u);  // the banner's title box is a picture inside it
    auto bytes = [&](const MarkLog::Mark& m) { return r.out.substr(m.start, m.end - m.start); };
    EXPECT_EQ(bytes(log.marks[0]), "/\\\n\\/\n");
    EXPECT_EQ(log.marks[0].start, 7u);
    EXPECT_NE(log.marks[1].picture, nullptr);
    EXPECT_EQ(log.marks[2].picture, nullptr);
    EXPECT_EQ(bytes(log.marks[2]), bannerBytes);
    EXPECT_GE(log.marks[1].start, log.marks[2].start);
    EXPECT_LE(log.marks[1].end, log.marks[2].end);
    EXPECT_EQ(bytes(log.marks[3]), "/\\\n\\/\n");
    EXPECT_EQ(log.marks[3].end, r.out.size());
}

TEST(Console, OutputThatIsGoneEndsTheRunBeforeItWaits) {
    StringInput in;
    GoneOutput out;
    Console con(in, out);
    in.feed("Bob\nmore\n");
    con.text("What's your name? ");
    EXPECT_THROW(con.readAnswer(), RunEnded);
    EXPECT_EQ(in.reads, 0);  // no question is waited on that nobody can see
    con.text(KOV_RESET "\n");
    con.flush();
    EXPECT_EQ(out.writes, 1);  // nothing more is tried either
    EXPECT_THROW(con.waitKey(), RunEnded);
}

TEST(Console, EveryStepEndsTheRunAtEndOfInput) {
    const std::function<void(Console&)> steps[] = {
        [](Console& c) { c.waitKey(); },
        [](Console& c) { c.readAnswer(); },
        [](Console& c) { c.drainLine(); },
        [](Console& c) {
            int n = 0;
            c.readNumber(n);
        },
    };
    for (const auto& step : steps) {
        for (std::string input : {"", "ab", "   "}) {
            StringInput in;
            StringOutput out;
            Console con(in, out);
            in.feed(input);
            if (input == "ab") {
                con.waitKey();
                con.waitKey();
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
    EXPECT_EQ(con.readChoice(), 'n');
    EXPECT_THROW(con.waitKey(), RunEnded);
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
    in.feed("ab");                      // typed, then Ctrl-D without Enter
    EXPECT_EQ(con.readAnswer(), "ab");  // the last piece still counts
    in.feed("c\n");                     // what a second read would bring
    EXPECT_THROW(con.waitKey(), RunEnded);
    EXPECT_THROW(con.drainLine(), RunEnded);
    EXPECT_EQ(in.reads, 2) << "read again after the end of input";
}

}  // namespace
