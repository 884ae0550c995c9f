// Names for the cases of a parameterised test's table, so gtest's output
// reads as the table does.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/harness.h"

namespace kov::test {

// `what` as a test name: letters and digits kept, anything else '_'.
inline std::string testName(std::string_view what) {
    std::string name;
    for (char ch : what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

// Names each case of a table after its `what`:
//   INSTANTIATE_TEST_SUITE_P(Town, Visits, testing::ValuesIn(kVisits), ByWhat());
struct ByWhat {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return testName(info.param.what);
    }
};

// A text and how many times an output shows it, for a table's column of
// counts: {kTitle, 4} reads "the banner's title four times".
struct Times {
    std::string text;
    std::size_t n;
};

// Passes when `out` shows each text exactly its number of times; else names
// every one that it does not, with the count found.
inline testing::AssertionResult showsTimes(std::string_view out, const std::vector<Times>& all) {
    testing::AssertionResult failed = testing::AssertionFailure();
    bool ok = true;
    for (const Times& t : all) {
        const std::size_t found = count(out, t.text);
        if (found == t.n) continue;
        ok = false;
        failed << "\n  " << testing::PrintToString(t.text) << ": " << found << " times, not "
               << t.n;
    }
    return ok ? testing::AssertionSuccess() : failed;
}

// Passes when each pair's first text shows before its second (first
// occurrences); else names every pair that does not.
inline testing::AssertionResult showsInOrder(
    std::string_view out, const std::vector<std::pair<std::string, std::string>>& pairs) {
    testing::AssertionResult failed = testing::AssertionFailure();
    bool ok = true;
    for (const auto& [first, then] : pairs) {
        const std::size_t a = out.find(first), b = out.find(then);
        if (a != std::string_view::npos && b != std::string_view::npos && a < b) continue;
        ok = false;
        failed << "\n  " << testing::PrintToString(first) << " is not before "
               << testing::PrintToString(then);
    }
    return ok ? testing::AssertionSuccess() : failed;
}

}  // namespace kov::test
