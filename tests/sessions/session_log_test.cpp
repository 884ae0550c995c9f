// The session file format: header, dice, typed lines and their escapes, and
// the messages a malformed log gets; the transcript's marks; the folder.
#include "support/session_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/session_replay.h"

using namespace kov::test;

namespace {

// The parser is checked from a table of small logs, each giving either the typed bytes and dice
// expected or the start of the error. The tests after it build logs and replays by hand, without
// running the game, and pin the exact text of the transcript, the mismatch report and the fuzzer
// seed. The last test walks the real session and corpus folders for files whose log is gone. The
// exact strings are the format itself, so a change to the rendering also changes the stored
// transcripts.
struct LogCase {
    const char* what;
    std::string text;
    std::string input;  // the typed bytes, when well formed
    std::vector<int> dice;
    std::string error = "";  // "LINE: message start", when malformed
};

// GoogleTest finds this by argument-dependent lookup and shows the description for a failing row.
// The generated test names hold just an index, such as case6, so this is what tells a reader which
// row broke.
void PrintTo(const LogCase& c, std::ostream* os) {
    *os << c.what;
}

class ParseLog : public testing::TestWithParam<LogCase> {};

TEST_P(ParseLog, ReadsTheTypedBytesAndDiceOrNamesTheLine) {
    const LogCase& c = GetParam();
    SessionLog log;
    const std::string error = parseLog(c.text, "x.log", log);
    // An empty error marks a row as well formed, so a malformed row must fill it in or it would be
    // tested as a valid log.
    if (c.error.empty()) {
        ASSERT_EQ(error, "");
        EXPECT_EQ(log.input, c.input);
        EXPECT_EQ(log.dice, c.dice);
    } else {
        // Just the start is compared, so a row can pin the line and leave the rest of the message
        // open: "2: bad dice value" accepts any value quoted after it.
        EXPECT_TRUE(error.starts_with("x.log:" + c.error)) << error;
    }
}

using namespace std::string_literals;

// In the escapes row the expected bytes hold a NUL, so the literal needs its s suffix; as a plain
// C string it would stop after the d. Doubled backslashes in the text column reach the parser as
// single ones.
INSTANTIATE_TEST_SUITE_P(
    Format, ParseLog,
    testing::Values(
        LogCase{"typed lines each get a line break", "## s\nBob\n\ny\n", "Bob\n\ny\n", {}},
        LogCase{"a file without a final line break still types its last line",
                "## s\nBob\ny",
                "Bob\ny\n",
                {}},
        LogCase{"no typed lines at all", "## s\n#dice:\n", "", {}},
        LogCase{"an empty typed line is an Enter", "## s\n\n", "\n", {}},
        LogCase{"dice append, spaces and commas between",
                "## s\n#dice: 3 0,12\n#dice:4,, 5\t6\nk\n",
                "k\n",
                {3, 0, 12, 4, 5, 6}},
        LogCase{"the largest value rand() returns", "## s\n#dice: 2147483647\n", "", {2147483647}},
        LogCase{"escapes", "## s\na\\\\b\\tc\\rd\\0e\\x41\\xfF\n", "a\\b\tc\rd\0eA\xff\n"s, {}},
        LogCase{
            "a trailing backslash joins the line to the next", "## s\nab\\\ncd\n", "abcd\n", {}},
        LogCase{"a last line without a line break", "## s\nBob\n7\\\n", "Bob\n7", {}},
        LogCase{
            "an escaped backslash at the end keeps the line break", "## s\nx\\\\\n", "x\\\n", {}},
        LogCase{"a first typed line starting with #", "## s\n\\x23hash\n", "#hash\n", {}},
        LogCase{
            "later typed lines may start with #", "## s\nBob\n#dice: 1\n", "Bob\n#dice: 1\n", {}},
        LogCase{"UTF-8 passes through", "## s\nJos\xc3\xa9\n", "Jos\xc3\xa9\n", {}},
        LogCase{"an empty file", "", "", {}, "1: the first line"},
        LogCase{"no ## line", "Bob\n", "", {}, "1: the first line"},
        LogCase{"## without a sentence", "##   \nBob\n", "", {}, "1: the first line"},
        LogCase{
            "#dice without its colon", "## s\n#dice 3\n", "", {}, "2: unknown directive '#dice 3'"},
        LogCase{"an unknown directive",
                "## s\n#dice: 1\n#seed: 4\nk\n",
                "",
                {},
                "3: unknown directive '#seed: 4'"},
        LogCase{"a second ## line", "## s\n## t\n", "", {}, "2: unknown directive"},
        LogCase{"a dice value that is no number",
                "## s\n#dice: 1 x2\n",
                "",
                {},
                "2: bad dice value 'x2'"},
        LogCase{"a negative die", "## s\n#dice: -1\n", "", {}, "2: bad dice value '-1'"},
        LogCase{"a die past RAND_MAX", "## s\n#dice: 2147483648\n", "", {}, "2: bad dice value"},
        LogCase{"an unknown escape", "## s\nBob\nx\\n\n", "", {}, "3: bad escape '\\n'"},
        LogCase{"\\x with one hex digit", "## s\n\\x4\n", "", {}, "2: bad escape '\\x'"},
        LogCase{"\\x with no hex digit", "## s\n\\xzz\n", "", {}, "2: bad escape '\\x'"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Transcript, MarksColoursTypedLinesAndEveryOtherByteVisibly) {
    EXPECT_EQ(renderBytes("\033[33mHi\033[0m\n\033[31m\033[32m\033[34m\033[35m\033[36m"),
              "{Y}Hi{0}\n{R}{G}{B}{M}{C}");
    // An escape sequence without a colour mark of its own is shown whole. The brace in the third
    // one is a legal final byte, so that sequence is complete, while an ESC with no [ after it is
    // shown as a lone byte.
    EXPECT_EQ(renderBytes("\033[1;33m\033[2J\033[}\033x"), "{ESC[1;33m}{ESC[2J}{ESC[}}{x1B}x");
    // An opening brace from the game is doubled so that it cannot be read as the start of a mark.
    // A closing one needs no such care and stays single.
    EXPECT_EQ(renderBytes("a{b}\t\r\x01\x7f"), "a{{b}{t}{r}{x01}{x7F}");
    EXPECT_EQ(renderBytes("Jos\xc3\xa9 \xe5\xa4\xaa"), "Jos\xc3\xa9 \xe5\xa4\xaa");
    // Bytes that are not valid UTF-8 are shown one by one: a lead byte without its continuation, a
    // byte UTF-8 does not use, an overlong slash and a surrogate.
    EXPECT_EQ(renderBytes("\xc3 \xff \xc0\xaf \xed\xa0\x80"),
              "{xC3} {xFF} {xC0}{xAF} {xED}{xA0}{x80}");
    // The C1 controls are well-formed UTF-8, and still shown in hex.
    EXPECT_EQ(renderBytes("\xc2\x9b\xc2\x80 \xc2\xa0"), "{xC2}{x9B}{xC2}{x80} \xc2\xa0");

    SessionLog log{"what it shows", "", {}};
    // The number beside each typed entry is an offset into the raw output, before marks are added.
    // "Name? " is 6 bytes, so Bob goes in at 6, ahead of the reset sequence; that sequence takes 4
    // bytes, "hi" with its line break 3 and the prompt 2, which gives 15. Two entries may share an
    // offset and keep their order; the empty one stands for end of input.
    Replay r{"Name? \033[0mhi\n> ",
             {{6, "Bob\n"}, {15, "x"}, {15, ""}},
             SessionEnd::EndOfInput,
             false,
             5,
             20,
             7,
             2,
             1,
             "Fork",
             "Grull",
             "Bob"};
    EXPECT_EQ(transcript(log, r),
              "## what it shows\n"
              "Name? {>}Bob{<}\n"
              "{0}hi\n"
              "> {>}x{<no line break}{end of input}{no line break}\n"
              "{end: end of input}\n"
              "{state: Health 5/20  Likes 7  Weapon Fork  Damage 2  Flares 1  Killer Grull}\n");

    // A death with typed bytes the game never took; no killer yet.
    r = {"stone\n", {{0, "k\n"}}, SessionEnd::Died, true, -1, 20, 0, 1, 0, "Weak Little Fists", "",
         ""};
    // Offset 0 puts the typed line ahead of all output. With no killer the end line stays blank
    // after "by", while the state line says (none). The output ends in a line break, so the mark
    // for a missing one does not appear.
    EXPECT_EQ(transcript(log, r),
              "## what it shows\n"
              "{>}k{<}\n"
              "stone\n"
              "{end: died, killed by }\n"
              "{typed input left unread}\n"
              "{state: Health -1/20  Likes 0  Weapon Weak Little Fists  Damage 1  Flares 0  Killer "
              "(none)}\n");
}

TEST(Transcript, AMismatchShowsTheFirstDifferingLineWithItsNumber) {
    EXPECT_EQ(firstDifference("a\nb\n", "a\nb\n", "f.chk"), "");
    const std::string d =
        firstDifference("1\n2\n3\n4\nold line\n6\n", "1\n2\n3\n4\nnew line\n6\n", "f.chk");
    EXPECT_TRUE(d.starts_with("f.chk:5: ")) << d;
    EXPECT_NE(d.find("- 5  old line\n"), std::string::npos) << d;
    EXPECT_NE(d.find("+ 5  new line\n"), std::string::npos) << d;
    // An unchanged line near the difference is printed too, with spaces where the changed ones
    // have - or +. The first 4 is the line number and the second is the text of that line.
    EXPECT_NE(d.find("  4  4\n"), std::string::npos) << d;
    const std::string shorter = firstDifference("a\nb\n", "a\n", "f.chk");
    EXPECT_TRUE(shorter.starts_with("f.chk:2: ")) << shorter;
    EXPECT_NE(shorter.find("+ 2  (the transcript now ends here)"), std::string::npos) << shorter;
}

// The layout fuzz/fuzz_game.cpp reads: the dice count, the failing write (none),
// four bytes per die, all little-endian, then the keys.
TEST(Transcript, FuzzSeedsHoldTheDiceCountTheDiceAndTheKeys) {
    // With three dice the seed starts 03 00 00 00, then takes 12 bytes of dice, 255 being ff 00 00
    // 00, and ends with the keys as typed. A count of 0x10000 is the smallest that two bytes
    // cannot hold, and such a log gets no seed. Expected values with NUL bytes need the s suffix
    // or an explicit length.
    const struct {
        SessionLog log;
        std::optional<std::string> seed;
    } cases[] = {
        {{"s", "", {}}, std::string(4, '\0')},
        {{"s", "k\n", {0, 2, 255}},
         "\x03\x00\x00\x00"
         "\x00\x00\x00\x00\x02\x00\x00\x00\xff\x00\x00\x00"
         "k\n"s},
        // Every value rand() can return, the largest with all 31 bits.
        {{"s", "", {256, 2147483647}}, "\x02\x00\x00\x00\x00\x01\x00\x00\xff\xff\xff\x7f"s},
        {{"s", "k\n", std::vector<int>(0x10000, 1)}, std::nullopt},
    };
    // The dice count in the message tells the rows apart, as each row has a different number of
    // dice.
    for (const auto& c : cases) EXPECT_EQ(fuzzSeed(c.log), c.seed) << c.log.dice.size() << " dice";
}

// Every file in the folder belongs to a session: NAME.log with its NAME.chk.
TEST(SessionFolder, EveryTranscriptAndSeedHasItsLog) {
    namespace fs = std::filesystem;
    const fs::path dir = sessionsDir();
    // Without this, an empty or wrongly located folder could pass, since the loop below would find
    // nothing to object to.
    ASSERT_FALSE(sessionLogs().empty());
    for (const auto& e : fs::directory_iterator(dir)) {
        const fs::path p = e.path();
        if (p.extension() == ".chk") {
            // A transcript left behind after its log was renamed or deleted is not read by a
            // session check, so it is caught here. The opposite case, a log without a transcript,
            // fails in checkSession.
            EXPECT_TRUE(fs::exists(dir / (p.stem().string() + ".log")))
                << p << ": no log of that name";
        }
        if (p.extension() == ".log") {
            EXPECT_TRUE(validSessionName(p.stem().string())) << p;
        }
    }
    // Going up twice leads from tests/sessions to the folder that holds fuzz. This relies on the
    // path having no trailing slash, because parent_path would then remove just the slash. Entries
    // are matched by stem whatever their extension, so any stray file in the corpus fails too.
    for (const auto& e :
         fs::directory_iterator(dir.parent_path().parent_path() / "fuzz" / "corpus"))
        EXPECT_TRUE(fs::exists(dir / (e.path().stem().string() + ".log")))
            << e.path() << ": a seed without its session (seeds are made from tests/sessions/)";
}

}  // namespace
