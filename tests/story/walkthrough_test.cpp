// Whole games from tests/sessions/, as the terminal shows them: typed lines
// echoed where they were typed, colour codes dropped, tabs to 8 columns.
// Their transcripts pin every byte; what they do not say is whether the
// screen fits, so every row of every session must fit 80 columns.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/status.h"
#include "support/screen.h"
#include "support/session_replay.h"

using namespace kov;
using namespace kov::test;

namespace {

// The promotions greet the player by name in one fixed sentence, wider than
// the screen whatever the name; nothing else may be.
bool fixedWideText(std::string_view row) {
    return row.find("! Good to see you alive and well! I think it's time I promoted you to ") !=
           std::string_view::npos;
}

// The output with every typed line put back where the game read it.
std::string screenText(const Replay& r) {
    std::string text;
    std::size_t at = 0;
    for (const TypedAt& t : r.typed) {
        text.append(r.out, at, t.at - at);
        text += t.bytes;
        at = t.at;
    }
    return text + r.out.substr(at);
}

class Screen : public testing::TestWithParam<NamedSession> {};

TEST_P(Screen, EveryRowFitsEightyColumns) {
    const Replay r = replaySession(GetParam().log);
    for (const std::string& row : screenRows(screenText(r))) {
        if (!fixedWideText(row)) {
            EXPECT_LE(screenColumns(row), 80) << row;
        }
    }
}

std::string testName(const testing::TestParamInfo<NamedSession>& p) {
    std::string n = p.param.name;
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Sessions, Screen, testing::ValuesIn(allSessions()), testName);

}  // namespace
