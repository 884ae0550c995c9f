// Names for the cases of a parameterised test's table, so gtest's output
// reads as the table does.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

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

}  // namespace kov::test
