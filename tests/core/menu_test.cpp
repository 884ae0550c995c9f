// How a menu matches its keys: both cases of a letter, nothing else folded.
#include "core/menu.h"

#include <gtest/gtest.h>

using namespace kov;

namespace {

TEST(IsKey, MatchesBothCasesOfALetterAndNothingElse) {
    struct Case {
        char answer, key;
        bool match;
    } const cases[] = {
        {'y', 'y', true},  {'Y', 'y', true},     {'y', 'Y', true},
        {'n', 'y', false}, {' ', 'y', false},    {'\n', 'y', false},
        {'1', '1', true},  {'\x11', '1', false},  // a digit has no other case
        {'2', '1', false}, {'@', '`', false},     // nor do the bytes beside the letters
        {'[', '{', false}, {'z', 'Z', true},     {'a', 'z', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isKey(c.answer, c.key), c.match) << int(c.answer) << " for " << c.key;
}

}  // namespace
