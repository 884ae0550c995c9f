// The input may end at any keystroke: every prefix of every session's input
// (tests/sessions/) must end the run at once, cleanly, with the colour reset
// and the line ended.
#include <gtest/gtest.h>

#include <string>

#include "art/colours.h"
#include "story/sequence.h"
#include "support/harness.h"
#include "support/session_replay.h"

using namespace kov;
using namespace kov::test;

namespace {

bool finished = false;
void wholeRun(Game& g) {
    finished = runGame(g);
}

// Every prefix of one session's input, each played from the start.
void everyPrefixEndsCleanly(const SessionLog& log) {
    for (std::size_t cut = 0; cut < log.input.size(); ++cut) {
        Session s;
        s.strictDice = false;  // a run cut short leaves dice unused
        finished = false;
        auto r = s.play(wholeRun, std::string_view(log.input).substr(0, cut), log.dice);
        ASSERT_EQ(r.ending, Ending::Returned) << "cut at " << cut;
        ASSERT_FALSE(finished) << "cut at " << cut << ": the game finished without its input";
        ASSERT_TRUE(r.out.ends_with(KOV_RESET "\n")) << "cut at " << cut << ": colour left set";
        ASSERT_EQ(unread(s.con, s.in), "") << "cut at " << cut;
    }
}

// The sessions are read when the test runs, so a dropped file is covered
// without rebuilding the tests.
TEST(EndOfInput, EveryPrefixOfEverySessionEndsTheRunCleanly) {
    const auto sessions = allSessions();
    ASSERT_FALSE(sessions.empty());
    for (const NamedSession& session : sessions) {
        SCOPED_TRACE("session " + session.name);
        everyPrefixEndsCleanly(session.log);
    }
}

}  // namespace
