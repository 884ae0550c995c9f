// What the web page is told beside the bytes, over whole games: every wait
// for input is announced by its question, the keys a question offers are the
// keys the game takes, and the figures cover exactly their blocks.
#include "support/marks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "art/colours.h"
#include "combat/fights.h"
#include "core/status.h"
#include "story/pages.h"
#include "story/sequence.h"
#include "support/cases.h"
#include "support/session_replay.h"

using namespace kov;
using namespace kov::test;

namespace {

// The session's dice, then zeros: a probe that takes the run elsewhere may
// draw more than the session lists.
class LenientDice final : public Dice {
  public:
    explicit LenientDice(const std::vector<int>& values) : values_(values) {}
    int roll() override { return next_ < values_.size() ? values_[next_++] : 0; }

  private:
    const std::vector<int>& values_;
    std::size_t next_ = 0;
};

// One whole game, its input handed over a line per read as a terminal does.
// With a probe, read number `probeAt` hands over the probe's line instead,
// and the input ends at the next read.
struct Played {
    std::string out;
    MarkLog log;
    std::vector<std::size_t> readAt;  // the output's length at each read
    std::vector<std::size_t> heard;   // how many marks had been told by then
};

struct Probe {
    std::size_t probeAt;
    std::string line;
};

class Lines final : public Input {
  public:
    Lines(const std::string& input, std::optional<Probe> probe, Played& p, const StringOutput& out)
        : probe_(std::move(probe)), p_(p), out_(out) {
        for (std::size_t at = 0; at < input.size();) {
            std::size_t end = input.find('\n', at);
            end = end == std::string::npos ? input.size() : end + 1;
            lines_.push_back(input.substr(at, end - at));
            at = end;
        }
    }
    std::size_t read(char* buf, std::size_t cap) override {
        const std::size_t i = p_.readAt.size();
        p_.readAt.push_back(out_.text.size());
        p_.heard.push_back(p_.log.marks.size());
        std::string line;
        if (probe_ && i == probe_->probeAt) {
            line = probe_->line;
        } else if (!(probe_ && i > probe_->probeAt) && i < lines_.size()) {
            line = lines_[i];
        }
        const std::size_t n = std::min(cap, line.size());
        std::memcpy(buf, line.data(), n);
        return n;
    }

  private:
    std::vector<std::string> lines_;
    std::optional<Probe> probe_;
    Played& p_;
    const StringOutput& out_;
};

Played play(const SessionLog& session, std::optional<Probe> probe = std::nullopt) {
    Played p;
    StringOutput out;
    Lines in(session.input, std::move(probe), p, out);
    LenientDice dice(session.dice);
    Console con(in, out);
    con.observe(&p.log);
    Game g(con, dice);
    runGame(g);
    p.out = out.text;
    return p;
}

// The question a read waits on: the last mark told before it, when that is
// a question asked where the output stands; nullptr otherwise.
const Mark* waitedOn(const Played& p, std::size_t read) {
    if (p.heard[read] == 0) return nullptr;
    const Mark& last = p.log.marks[p.heard[read] - 1];
    if (last.kind != Mark::Kind::question || last.start != p.readAt[read]) return nullptr;
    return &last;
}

TEST(Marks, EveryWaitOfEverySessionIsAnnouncedByItsQuestion) {
    for (const NamedSession& ns : allSessions()) {
        const Played p = play(ns.log);
        ASSERT_FALSE(p.readAt.empty()) << ns.name;
        for (std::size_t i = 0; i < p.readAt.size(); ++i) {
            const Mark* q = waitedOn(p, i);
            ASSERT_NE(q, nullptr) << ns.name << ": read " << i << " after \""
                                  << plain(p.out.substr(p.readAt[i] < 80 ? 0 : p.readAt[i] - 80))
                                  << "\" was not announced";
            EXPECT_FALSE(q->question.what.empty()) << ns.name << ": read " << i;
        }
    }
}

// The keys of a question, as the marks list them.
std::vector<std::string> offered(const Question& q) {
    std::vector<std::string> keys;
    std::string_view rest = q.what;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        keys.emplace_back(rest.substr(0, space));
        rest = space == std::string_view::npos ? "" : rest.substr(space + 1);
    }
    return keys;
}

// The questions that have no wrong answer: anything they do not offer counts
// as their last key (no healing, no Flare from the bar, "no" to Wotnot;
// Enter alone is yes to the fairy, which no probe here types).
const std::string_view kLastKeyByDefault[] = {
    "Do you wish to heal before continuing? (y/n)",
    "Likes each! (y/n)",
    "(type yes or no): ",
};

bool lastKeyByDefault(std::string_view prompt) {
    for (std::string_view p : kLastKeyByDefault)
        if (plain(prompt).find(p) != std::string::npos) return true;
    return false;
}

// Answers every menu of the sessions once with each letter and digit, and
// with '#', a key no menu takes: a key the question does not offer must do
// what '#' does, and a key it offers must do something else. So the buttons
// the page shows are the keys the game takes, no more and no fewer.
TEST(Marks, TheKeysAQuestionOffersAreTheKeysTheGameTakes) {
    std::set<std::string> probed;  // each prompt once
    for (const NamedSession& ns : allSessions()) {
        const Played base = play(ns.log);
        for (std::size_t i = 0; i < base.readAt.size(); ++i) {
            const Mark* q = waitedOn(base, i);
            if (!q || q->question.want != Question::Want::keys) continue;
            const std::size_t from = base.readAt[i] < 200 ? 0 : base.readAt[i] - 200;
            const std::string prompt = base.out.substr(from, base.readAt[i] - from);
            if (!probed.insert(prompt).second) continue;
            auto reaction = [&](const std::string& line) {
                const Played p = play(ns.log, Probe{i, line});
                return p.out.substr(p.readAt[i]);
            };
            const std::string wrong = reaction("#\n");
            std::set<std::string> keys;
            const std::vector<std::string> all = offered(q->question);
            for (const std::string& k : all) {
                std::string lower = k;
                for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
                keys.insert(lower);
                if (k == all.back() && lastKeyByDefault(prompt)) {
                    EXPECT_TRUE(reaction(k + "\n") == wrong) << ns.name << ": " << plain(prompt);
                    continue;
                }
                EXPECT_TRUE(reaction(k + "\n") != wrong)
                    << ns.name << ": '" << k << "' is offered but taken as a wrong key at\n"
                    << plain(prompt);
            }
            for (char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789")) {
                const std::string key(1, c);
                if (keys.count(key)) continue;
                EXPECT_TRUE(reaction(key + "\n") == wrong)
                    << ns.name << ": '" << key << "' is taken but not offered at\n"
                    << plain(prompt);
            }
        }
    }
    EXPECT_GT(probed.size(), 30u) << "the sessions should reach most menus";
}

// Each figure's mark covers exactly its block: no byte of the text around
// it, none of its own left out.
struct FigureCase {
    const char* what;
    Scene scene;
    std::string input;
    std::string name;
    std::string bytes;  // "" for all the scene prints
};

void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << c.what;
}

void buried(Game& g) {
    g.name = ShownText("Ann");
    g.monster = "Grull";
    g.health = 0;
    checkDead(g);
}

void finalScore(Game& g) {
    g.likes = 42;
    page21(g);
}

const FigureCase kFigures[] = {
    {"the tombstone", buried, "\n", "tombstone", ""},
    {"the spaced name over Grull", grullHeading, "", "heading", ""},
    {"the final score", finalScore, "\n\n", "score",
     KOV_GREEN "         *********************************\n"
               "        ******** FINAL SCORE: 42 *********\n"
               "         *********************************" KOV_RESET},
};

class Figures : public testing::TestWithParam<FigureCase> {};

TEST_P(Figures, CoverExactlyTheirBlock) {
    const FigureCase& c = GetParam();
    Session s;
    MarkLog log;
    s.con.observe(&log);
    auto r = s.play(c.scene, c.input);
    const auto figures = log.of(Mark::Kind::figure);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].name, c.name);
    const std::string covered = r.out.substr(figures[0].start, figures[0].end - figures[0].start);
    if (c.bytes.empty()) {
        EXPECT_EQ(figures[0].start, 0u);
        EXPECT_EQ(covered, r.out);
    } else {
        EXPECT_EQ(covered, c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Marks, Figures, testing::ValuesIn(kFigures), ByWhat());

}  // namespace
