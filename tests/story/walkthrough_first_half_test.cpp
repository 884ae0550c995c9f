// The width of everything pages 1 to 11 print, on every branch, with the
// longest name (the whole first half is played in tests/sessions/).
#include <gtest/gtest.h>

#include <string>

#include "story/pages.h"
#include "story/sequence.h"
#include "support/harness.h"
#include "support/screen.h"

using namespace kov;
using namespace kov::test;

namespace {

TEST(FirstHalf, EveryLineThePagesPrintFitsInEightyColumns) {
    struct Case {
        Scene page;
        int likes;
        const char* input;
    } cases[] = {
        {page1, 0, "\n\n"},          {page2, 0, "\n"},
        {page3, 0, "x\ny\n\n"},      {page3, 0, "n\n\n"},
        {page4, 5, "x\ny\n\n"},      {page4, 5, "n\n\n"},
        {page4, 0, "y\n\n"},         {page5, 5, "t\n\nx\ng\n\nn\n"},
        {page6, 5, "x\ng\n\nn\n"},   {page6, 0, "g\ns\nx\ns\ns\n\nn\n"},
        {page6, 0, "s\nw\n\nn\n"},   {page7, 0, "x\ny\n\n"},
        {page7, 0, "r\n\nn\n"},      {page8, 0, "\n"},
        {page9, 0, "h\n\nx\nf\n\n"}, {page10, 0, "n\nx\ng\n\nn\n"},
        {page10, 0, "n\nr\n\nn\n"},  {page11, 0, "\nn\n"},
    };
    for (const auto& c : cases) {
        Session s;
        s.g.name = ShownText("Bartholomew Jonesey");  // as long as a name can be
        s.g.likes = c.likes;
        s.g.health = 19;
        auto r = s.play(c.page, c.input);
        ASSERT_EQ(r.ending, Ending::Returned) << c.input;
        // The player's typed line, echoed by the terminal, ends the (y/n) prompts.
        std::string shown = plain(r.out);
        for (auto at = shown.find("(y/n)"); at != std::string::npos; at = shown.find("(y/n)", at))
            shown.insert(at += 5, "\n");
        EXPECT_TRUE(fitsScreen(shown)) << c.input;
    }
}

}  // namespace
