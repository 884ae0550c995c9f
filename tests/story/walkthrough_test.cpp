// Whole games from tests/sessions/, as the terminal shows them: typed lines
// echoed where they were typed, colour codes dropped, tabs to 8 columns.
// Their transcripts pin every byte; what they do not say is whether the
// screen fits, so every row of every session must fit 80 columns.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "art/colours.h"
#include "core/status.h"
#include "support/screen.h"
#include "support/session_replay.h"

using namespace kov;
using namespace kov::test;

namespace {

// The output with every typed line put back where the game read it. A (y/n)
// question's row ends where the player answers it: an answer typed ahead or
// without a line break leaves no line break there, and what the terminal
// then shows on that row is the player's doing.
std::string screenText(const Replay& r) {
    std::string text;
    std::size_t at = 0;
    for (const TypedAt& t : r.typed) {
        text.append(r.out, at, t.at - at);
        text += t.bytes;
        at = t.at;
    }
    text += r.out.substr(at);
    for (std::size_t q = text.find("(y/n)"); q != std::string::npos; q = text.find("(y/n)", q)) {
        q += 5;
        constexpr std::string_view reset = KOV_RESET;
        if (text.compare(q, reset.size(), reset) == 0) q += reset.size();
        if (q < text.size() && text[q] != '\n') text.insert(q, "\n");
    }
    return text;
}

// The sessions are read when the test runs, so a dropped file is covered
// without rebuilding the tests.
TEST(Screen, EveryRowOfEverySessionFitsEightyColumns) {
    const auto sessions = allSessions();
    ASSERT_FALSE(sessions.empty());
    for (const NamedSession& session : sessions) {
        SCOPED_TRACE("session " + session.name);
        const Replay r = replaySession(session.log);
        std::string text = screenText(r);
        // The layout allows for a name of 19 columns; one whose controls are
        // spelt out shows wider, and is measured as 19.
        if (screenColumns(r.name) > 19) {
            const std::string asLong(19, 'W');
            for (std::size_t at = 0; (at = text.find(r.name, at)) != std::string::npos;
                 at += asLong.size())
                text.replace(at, r.name.size(), asLong);
        }
        EXPECT_TRUE(fitScreen(screenRows(text)));
    }
}

// A tombstone's body, whatever the name it shows: each row from HERE LIES
// down to the plinth is 39 columns, its bars in columns 11 and 39.
TEST(Screen, EveryTombstoneOfEverySessionKeepsItsBarsInLine) {
    int stones = 0;
    for (const NamedSession& session : allSessions()) {
        SCOPED_TRACE("session " + session.name);
        const std::vector<std::string> rows = screenRows(replaySession(session.log).out);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] != "          |        HERE  LIES         |") continue;
            ++stones;
            for (std::size_t k = i; k < i + 9 && k < rows.size(); ++k) {
                EXPECT_EQ(screenColumns(rows[k]), 39) << rows[k];
                EXPECT_EQ(rows[k].rfind("          |", 0), 0u) << rows[k];
                EXPECT_TRUE(rows[k].ends_with("|")) << rows[k];
            }
        }
    }
    EXPECT_GT(stones, 0) << "no session draws a tombstone";
}

}  // namespace
