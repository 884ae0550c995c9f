// The input steps and what each leaves over for the next.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/console.h"
#include "support/harness.h"

using namespace kov;
using namespace kov::test;

TEST(ReadAnswer, TakesAWholeShortLine) {
    StringInput in;
    StringOutput out;
    Console con(in, out);
    in.feed("yes\n");
    EXPECT_EQ(con.readAnswer(), "yes\n");
    EXPECT_FALSE(con.hasLeftOver());
}
