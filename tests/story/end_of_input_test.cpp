// The input may end at any keystroke: every prefix of every walkthrough must
// end the run at once, cleanly, with the colour reset and the line ended.
#include <gtest/gtest.h>

#include <string>

#include "story/sequence.h"
#include "support/harness.h"
#include "support/walkthroughs.h"

using namespace kov;
using namespace kov::test;

namespace {

bool finished = false;
void wholeRun(Game& g) { finished = runGame(g); }

class EndOfInput : public testing::TestWithParam<NamedWalk> {};

TEST_P(EndOfInput, EveryPrefixEndsTheRunCleanly) {
    const Walk& w = GetParam().walk;
    for (std::size_t cut = 0; cut < w.input.size(); ++cut) {
        Session s;
        s.strictDice = false;  // a run cut short leaves dice unused
        auto r = s.play(wholeRun, std::string_view(w.input).substr(0, cut), w.dice);
        ASSERT_EQ(r.ending, Ending::Returned) << "cut at " << cut;
        ASSERT_FALSE(finished) << "cut at " << cut << ": the game finished without its input";
        ASSERT_TRUE(r.out.ends_with("\033[0m\n")) << "cut at " << cut << ": colour left set";
        ASSERT_EQ(unread(s.con, s.in), "") << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Walkthroughs, EndOfInput, testing::ValuesIn(allWalks()),
                         [](const testing::TestParamInfo<NamedWalk>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
