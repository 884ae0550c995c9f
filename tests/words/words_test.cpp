// The game in words: every session plays the same game as kovquest, every
// screen of it fits a terminal and draws nothing; the words for the marks;
// menus, prompts and the pause between screens.
#include "words/words.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "art/frames.h"
#include "art/picture_names.h"
#include "core/status.h"
#include "story/sequence.h"
#include "support/cases.h"
#include "words/words_replay.h"

using namespace kov;
using namespace kov::test;

namespace {

std::vector<std::string> sessionNames() {
    std::vector<std::string> names;
    for (const NamedSession& s : allSessions()) names.push_back(s.name);
    return names;
}

SessionLog sessionNamed(const std::string& name) {
    for (NamedSession& s : allSessions())
        if (s.name == name) return s.log;
    ADD_FAILURE() << "no session " << name;
    return {};
}

std::vector<std::string> bytesRead(const std::vector<TypedAt>& reads) {
    std::vector<std::string> bytes;
    bytes.reserve(reads.size());
    for (const TypedAt& t : reads) bytes.push_back(t.bytes);
    return bytes;
}

// Rows a screen takes at 80 columns: each line at least one, a long one
// wrapped, and the row the cursor is left on.
int screenRows(std::string_view screen) {
    int rows = 0;
    for (;;) {
        const std::size_t end = screen.find('\n');
        const int columns = screenColumns(screen.substr(0, end));
        rows += columns == 0 ? 1 : (columns + 79) / 80;
        if (end == std::string_view::npos) return rows;
        screen.remove_prefix(end + 1);
    }
}

bool isDrawnLine(std::string_view line) {
    if (line.find_first_not_of(' ') == std::string_view::npos) return false;
    return line.find_first_not_of(" -=*~^_#|+") == std::string_view::npos;
}

std::string withoutMorePrompts(std::string text) {
    for (std::size_t at; (at = text.find(words::kMorePrompt)) != std::string::npos;)
        text.erase(at, words::kMorePrompt.size());
    return text;
}

class EverySession : public testing::TestWithParam<std::string> {};

// Both programs read the same bytes at the same questions, draw the same
// dice (strictly: the session's list, none left over) and end the same way,
// so the same answers give the same story and score.
TEST_P(EverySession, PlaysTheSameGameAsKovquest) {
    const SessionLog log = sessionNamed(GetParam());
    const Replay game = replaySession(log);
    const WordsReplay said = replayWords(log);
    EXPECT_EQ(bytesRead(said.gameTyped), bytesRead(game.typed));
    EXPECT_EQ(said.run.end, game.end);
    EXPECT_EQ(said.run.likes, game.likes);
    EXPECT_EQ(said.run.health, game.health);
    EXPECT_EQ(said.run.killer, game.killer);
    EXPECT_EQ(said.run.weapon, game.weapon);
    EXPECT_EQ(said.run.fTags, game.fTags);
    EXPECT_EQ(said.run.name, game.name);
    EXPECT_EQ(said.run.typedLeft, game.typedLeft);
    if (!game.name.empty()) {
        EXPECT_EQ(count(said.run.out, game.name), count(game.out, game.name))
            << "the name is shown as often, and as the game shows it";
    }
}

// A name that looks like a menu's keys is still the name: "(y)" in it is no
// choice, though the summoner says the name right before a (y/n) question.
TEST(WordsOutput, LeavesANameOfKeyMarksAsTheGameShowsIt) {
    SessionLog log = sessionNamed("win");
    const std::string name = "(K)(G)(y)(T)(1)(n)";
    ASSERT_TRUE(log.input.starts_with("Bob\n"));
    log.input.replace(0, 3, name);
    const Replay game = replaySession(log);
    const WordsReplay said = replayWords(log);
    ASSERT_EQ(game.name, name);
    EXPECT_EQ(count(said.run.out, name), count(game.out, name));
    EXPECT_NE(said.run.out.find("\"" + name + "! Good to see you!"), std::string::npos);
}

// Nothing scrolls off before it is read, nothing is drawn, and the pauses
// between screens only cut the words: without them the words are the same.
TEST_P(EverySession, FitsEveryScreenAndDrawsNothing) {
    const SessionLog log = sessionNamed(GetParam());
    const WordsReplay said = replayWords(log);
    const std::string& out = said.run.out;
    std::size_t from = 0;
    for (std::size_t at : said.waits) {
        EXPECT_LE(screenRows(std::string_view(out).substr(from, at - from)), words::kRows)
            << "the screen before byte " << at << ":\n"
            << out.substr(from, at - from);
        from = at;
    }
    EXPECT_EQ(out.find('\033'), std::string::npos) << "a control sequence";
    std::string_view rest = out;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        EXPECT_FALSE(isDrawnLine(line)) << "a drawn line: " << line;
        // Box drawing and blocks, U+2500 to U+259F, are E2 94 80 to E2 96 9F.
        const bool drawing = line.find("\xE2\x94") != std::string_view::npos ||
                             line.find("\xE2\x95") != std::string_view::npos ||
                             line.find("\xE2\x96") != std::string_view::npos;
        EXPECT_FALSE(drawing && line.find(said.run.name) == std::string_view::npos) << line;
        rest = end == std::string_view::npos ? "" : rest.substr(end + 1);
    }
    EXPECT_EQ(withoutMorePrompts(out), replayWords(log, false).run.out);
}

INSTANTIATE_TEST_SUITE_P(Sessions, EverySession, testing::ValuesIn(sessionNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return testName(info.param);
                         });

struct StatusCase {
    const char* what;
    StatusLook look;
    StatusValues values;
    int page;  // the story page the run is on, 0 before the first
    const char* words;
};

const StatusCase kStatusCases[] = {
    {"banner",
     StatusLook::banner,
     {14, 20, 3, "Fork", 2},
     5,
     "Page 5 of 21: health 14 of 20, 3 Likes, Fork, damage 2."},
    {"banner of the last page",
     StatusLook::banner,
     {-3, 100, -2, "Pockstick(TM)", 6},
     21,
     "Page 21 of 21: health -3 of 100, -2 Likes, Pockstick(TM), damage 6."},
    {"banner before the first page",
     StatusLook::banner,
     {20, 20, 0, "Weak Little Fists", 1},
     0,
     "Status: health 20 of 20, 0 Likes, weapon Weak Little Fists, damage 1."},
    {"truck, inside a page",
     StatusLook::truck,
     {20, 25, 1, "Fork", 2},
     12,
     "Status: health 20 of 25, 1 Like, weapon Fork, damage 2."},
    {"fight, no maximum",
     StatusLook::fight,
     {9, 20, 0, "Magick Wand", 5},
     7,
     "Status: health 9, 0 Likes, weapon Magick Wand, damage 5."},
    {"elves, as a fight",
     StatusLook::elves,
     {-2, 20, -1, "Fork", 2},
     17,
     "Status: health -2, -1 Like, weapon Fork, damage 2."},
    {"fairy, no weapon",
     StatusLook::heal,
     {7, 20, 12, "Fork", 2},
     9,
     "Status: health 7 of 20, 12 Likes."},
};

class StatusWords : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusWords, SayTheValuesTheLookShows) {
    EXPECT_EQ(words::statusWords(GetParam().look, GetParam().values, GetParam().page),
              GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Looks, StatusWords, testing::ValuesIn(kStatusCases), ByWhat());

struct FigureCase {
    const char* what;
    const char* name;
    std::string text;
    const char* words;
};

std::string stoneFor(std::string_view name, std::string_view killer) {
    std::string stone;
    for (std::size_t row = 0; row < tombstone.size(); ++row) {
        stone += row == tombstoneNameRow     ? stoneRow(name, 28)
                 : row == tombstoneKillerRow ? stoneRow(killer, 26)
                                             : words::withoutColours(tombstone[row]);
        stone += '\n';
    }
    return stone;
}

const FigureCase kFigureCases[] = {
    {"tombstone", "tombstone", stoneFor("Bob", "Grull"),
     "Tombstone: R.I.P. HERE LIES. Bob. KILLED BY. Grull. THREAD LOCKED. NO FURTHER REPLIES."},
    {"tombstone of a spaced name", "tombstone", stoneFor("B o b", "the elves"),
     "Tombstone: R.I.P. HERE LIES. Bob. KILLED BY. the elves. THREAD LOCKED. NO FURTHER REPLIES."},
    {"tombstone of a name drawn at its ends", "tombstone", stoneFor("_-=Bob=-_", "Grull"),
     "Tombstone: R.I.P. HERE LIES. _-=Bob=-_. KILLED BY. Grull. THREAD LOCKED. NO FURTHER "
     "REPLIES."},
    {"score box", "score",
     "         *****\n        ******** FINAL SCORE: 59 *********\n         *****",
     "FINAL SCORE: 59."},
    {"heading", "heading", "                               G R U L L\t\n", "GRULL."},
};

class FigureWords : public testing::TestWithParam<FigureCase> {};

TEST_P(FigureWords, SayTheRowsWithoutTheirFrame) {
    EXPECT_EQ(words::figureWords(GetParam().name, GetParam().text), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureWords, testing::ValuesIn(kFigureCases), ByWhat());

class ScriptedMore final : public words::MorePause {
  public:
    bool typedAhead = false;
    int waits = 0;
    bool wanted() override { return !typedAhead; }
    void wait() override { ++waits; }
};

TEST(WordsOutput, LeadsAMenusChoicesWithTheKeysItAsksFor) {
    StringOutput out;
    words::WordsOutput w(out);
    const std::string text =
        "\033[33mWhat do you do?\n(G)ive it 5 Likes\nS(e)ll a piece of your soul\n"
        "one (1) slightly hairy Fork\n(2)Second Elf\n\033[0m(K)ill?";
    w.question(Question::keys("G e K 2", "Give|Sell|Kill|Second Elf"), text.size());
    w.write(text);
    EXPECT_EQ(out.text,
              "What do you do?\nG: Give it 5 Likes\ne: Sell a piece of your soul\n"
              "one (1) slightly hairy Fork\n2: Second Elf\nK: Kill?");
}

TEST(WordsOutput, StartsALineAfterAPromptAnsweredFromTypeAhead) {
    StringOutput out;
    words::WordsOutput w(out);
    const std::string text = "Buy it? (y/n)You buy it.\n\n\n\nPress Enter...\n\nDone.";
    w.question(Question::keys("y n", "Yes|No"), 13);
    w.question(Question::pause("continue"), 42);
    w.write(text);
    // The line that ends a prompt stands for the blank line after it.
    EXPECT_EQ(out.text, "Buy it? (y/n)\nYou buy it.\n\nPress Enter...\nDone.");
}

TEST(WordsOutput, SaysPicturesStatusAndFiguresInTheirPlace) {
    StringOutput out;
    words::WordsOutput w(out);
    const std::string bar = "  ----------\n";
    const std::string text = "Before.\n" + bar + "\033[36mHealth: 5\n\033[0m   G R U L L\tafter";
    w.picture(titleBox, 8, 8 + bar.size());
    w.status(StatusLook::heal, {5, 20, 2, "Fork", 2}, 8 + bar.size(), 8 + bar.size() + 20);
    w.figure("heading", 8 + bar.size() + 20, text.size() - 5);
    w.write(text);
    EXPECT_EQ(out.text,
              "Before.\nPicture: the title, KOV: Quest for Likes.\n"
              "Status: health 5 of 20, 2 Likes.\nGRULL.\nafter");
}

// A banner says the page it opens, though the next page's mark comes
// before the write that holds both: each banner is said with the page begun
// before it was marked.
TEST(WordsOutput, SaysEachBannerWithThePageItOpens) {
    StringOutput out;
    words::WordsOutput w(out);
    const std::string first = "Health: 20/20\n";
    const std::string text = first + "Off you go.\nHealth: 19/20\n";
    const std::size_t second = first.size() + 12;
    w.status(StatusLook::banner, {20, 20, 0, "Fork", 2}, 0, first.size());
    w.page(1, first.size());
    w.page(2, second);
    w.status(StatusLook::banner, {19, 20, 1, "Fork", 2}, second, text.size());
    w.write(text);
    EXPECT_EQ(out.text,
              "Status: health 20 of 20, 0 Likes, weapon Fork, damage 2.\nOff you go.\n"
              "Page 2 of 21: health 19 of 20, 1 Like, Fork, damage 2.\n");
}

std::string numberedLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\n";
    return text + "Press Enter...";
}

TEST(WordsOutput, GoesOutAScreenAtATimeUnlessThePlayerTypedAhead) {
    StringOutput out;
    ScriptedMore more;
    words::WordsOutput w(out, &more);
    w.write(numberedLines(30));
    ASSERT_EQ(more.waits, 1);
    ASSERT_EQ(out.writes, 2);
    EXPECT_TRUE(out.text.starts_with("line 1\n"));
    EXPECT_NE(out.text.find("line 23\nMore to read. Press Enter.line 24\n"), std::string::npos);

    StringOutput ahead;
    ScriptedMore typed;
    typed.typedAhead = true;
    words::WordsOutput v(ahead, &typed);
    v.write(numberedLines(30));
    EXPECT_EQ(typed.waits, 0);
    EXPECT_EQ(ahead.writes, 1);
    EXPECT_EQ(ahead.text, numberedLines(30));

    StringOutput fits;
    ScriptedMore none;
    words::WordsOutput u(fits, &none);
    u.write(numberedLines(23));  // 23 rows and the cursor's: one screen
    EXPECT_EQ(none.waits, 0);
}

// The page's reader (web/site/common/reader.js) says the same words as the
// game for every mark of every session: each picture, status line and figure,
// given as the page gets it (the values the web build sends, the figure's
// text with the colours out, the pages begun), goes to Node with the game's
// words, and tests/words/reader_words.mjs reports any the reader says
// otherwise. The page finds a banner's page as the text view does, from the
// page marks and where the banner starts.
class MarksAsThePageGetsThem final : public Output, public OutputMarks {
  public:
    bool write(std::string_view bytes) override {
        printed.append(bytes);
        return true;
    }
    void picture(std::span<const std::string_view> lines, std::size_t, std::size_t) override {
        const std::string_view name = pictureName(lines);
        lines_.push_back(R"({"kind":"picture","name":)" + quoted(name) + R"(,"words":)" +
                         quoted(words::pictureWords(name)) + "}");
    }
    void status(StatusLook look, const StatusValues& v, std::size_t start, std::size_t) override {
        std::string values = R"({"health":)" + std::to_string(v.health);
        if (look != StatusLook::fight && look != StatusLook::elves)
            values += R"(,"maxHealth":)" + std::to_string(v.maxHealth);
        values += R"(,"likes":)" + std::to_string(v.likes);
        if (look != StatusLook::heal)
            values +=
                R"(,"weapon":)" + quoted(v.weapon) + R"(,"wepDam":)" + std::to_string(v.wepDam);
        const bool banner = look == StatusLook::banner;
        lines_.push_back(std::string(R"({"kind":")") + (banner ? "banner" : "status") +
                         R"(","start":)" + std::to_string(start) + R"(,"values":)" + values +
                         R"(},"words":)" + quoted(words::statusWords(look, v, page_)) + "}");
    }
    void page(int number, std::size_t at) override {
        page_ = number;
        lines_.push_back(R"({"kind":"page","name":")" + std::to_string(number) + R"(","start":)" +
                         std::to_string(at) + "}");
    }
    void figure(std::string_view name, std::size_t start, std::size_t end) override {
        figures_.push_back({std::string(name), start, end});
    }
    void question(const Question&, std::size_t) override {}

    // One JSON line a mark; the figures' text taken from what was printed.
    std::string jsonLines() const {
        std::string all;
        for (const std::string& l : lines_) all += l + "\n";
        for (const Figure& f : figures_) {
            const std::string text =
                words::withoutColours(std::string_view(printed).substr(f.start, f.end - f.start));
            all += R"({"kind":"figure","name":)" + quoted(f.name) + R"(,"text":)" + quoted(text) +
                   R"(,"words":)" + quoted(words::figureWords(f.name, text)) + "}\n";
        }
        return all;
    }
    std::string printed;

  private:
    static std::string quoted(std::string_view s) {
        std::string q = "\"";
        for (char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                q += '\\';
                q += c;
            } else if (u < 0x20 || u == 0x7F) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", u);
                q += esc;
            } else {
                q += c;
            }
        }
        return q + '"';
    }
    struct Figure {
        std::string name;
        std::size_t start, end;
    };
    std::vector<std::string> lines_;
    std::vector<Figure> figures_;
    int page_ = 0;
};

TEST(OneRendering, ThePagesReaderSaysWhatTheGameSays) {
    if (std::system("node --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no node to run the page's reader";
    std::string all;
    for (const NamedSession& s : allSessions()) {
        StringInput in;
        in.feed(s.log.input);
        ScriptedDice dice;
        dice.feed(s.log.dice);
        MarksAsThePageGetsThem marks;
        Console con(in, marks);
        con.observe(&marks);
        Game g(con, dice);
        runGame(g);
        all += "{\"kind\":\"run\"}\n" + marks.jsonLines();
    }
    const std::string path = testing::TempDir() + "kov_words_marks.jsonl";
    std::ofstream(path, std::ios::binary) << all;
    const std::string script = sessionsDir() + "/../words/reader_words.mjs";
    const std::string command = "node '" + script + "' < '" + path + "' 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string said;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) said.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << said;
}

}  // namespace
