// The colour the signal handlers put back: the last colour code written, and
// the bytes passed on as they came.
#include "terminal/colour_memory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "art/colours.h"
#include "support/cases.h"
#include "support/harness.h"

using namespace kov;
using namespace kov::test;

namespace {

struct MemoryCase {
    const char* what;
    std::vector<std::string> writes;
    std::string colour;
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.what;
}

const MemoryCase kMemoryCases[] = {
    {"nothing written yet", {}, ""},
    {"text without a colour", {"Bob\n"}, ""},
    {"one code, text after it", {"Hi " KOV_RED "FOR 3 DAMAGE!\n"}, KOV_RED},
    {"the last of several in one write", {KOV_YELLOW "a" KOV_RESET "b" KOV_CYAN "c"}, KOV_CYAN},
    {"a later write without one keeps it", {KOV_BLUE "a", "plain\n", ""}, KOV_BLUE},
    {"a later write with one replaces it", {KOV_BLUE "a", "b" KOV_GREEN}, KOV_GREEN},
    {"the reset counts as a colour", {KOV_RED "a" KOV_RESET}, KOV_RESET},
    {"codes with parameters", {KOV_RED "\033[1;33m"}, "\033[1;33m"},
    {"the code at the very start", {"\033[35mrewards"}, KOV_MAGENTA},
    // Other escapes move the cursor or clear; the colour they leave is the
    // last colour code's.
    {"a cursor escape after it", {KOV_RED "\033[2J\033[H"}, KOV_RED},
    {"an escape cut short at the end", {KOV_GREEN "x\033[3"}, KOV_GREEN},
    {"a lone escape byte", {KOV_GREEN "x\033"}, KOV_GREEN},
    {"a bracket with no digits is a code", {KOV_GREEN "\033[m"}, "\033[m"},
    {"the longest kept, 16 bytes", {KOV_RED "\033[1;2;3;4;5;678m"}, "\033[1;2;3;4;5;678m"},
    {"one byte longer leaves the one before", {KOV_RED, "x\033[1;2;3;4;5;6789m"}, KOV_RED},
};

class Remembers : public testing::TestWithParam<MemoryCase> {};

TEST_P(Remembers, TheLastColourCodeWritten) {
    const MemoryCase& c = GetParam();
    StringOutput out;
    ColourMemory memory(out);
    std::string all;
    for (const std::string& bytes : c.writes) {
        EXPECT_TRUE(memory.write(bytes));
        all += bytes;
    }
    EXPECT_EQ(memory.colour(), c.colour);
    EXPECT_EQ(out.text, all) << "passed on unchanged";
    EXPECT_EQ(out.writes, static_cast<int>(c.writes.size())) << "one write for each";
}

INSTANTIATE_TEST_SUITE_P(ColourMemory, Remembers, testing::ValuesIn(kMemoryCases), ByWhat());

// Output that nobody sees any more: the failure reaches the console, and the
// colour is still the one sent last.
class RefusingOutput final : public Output {
  public:
    bool write(std::string_view) override { return false; }
};

TEST(ColourMemory, PassesOnAFailedWrite) {
    RefusingOutput gone;
    ColourMemory memory(gone);
    EXPECT_FALSE(memory.write("a" KOV_YELLOW));
    EXPECT_EQ(memory.colour(), KOV_YELLOW);
}

}  // namespace
