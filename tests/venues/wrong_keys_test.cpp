// What a wrong key does in each venue that asks for one, side by side: the
// town's venues redraw themselves, the tavern's ask again after their jibe,
// Fennick asks again after his. Each row types wrong keys, then a right one,
// and counts what the venue drew again and what it did not.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "art/colours.h"
#include "core/menu.h"
#include "support/cases.h"
#include "support/harness.h"
#include "support/texts.h"
#include "venues/venues.h"

using namespace kov;
using namespace kov::test;

namespace {

struct WrongKeys {
    const char* what;
    Scene scene;
    int likes;
    const char* input;
    std::vector<Times> shows;
    int likesAfter;
};

void PrintTo(const WrongKeys& c, std::ostream* os) {
    *os << c.what;
}

class VenueWrongKeys : public testing::TestWithParam<WrongKeys> {};

TEST_P(VenueWrongKeys, AreAnsweredAsTheVenueAnswersThem) {
    const WrongKeys& c = GetParam();
    Session s;
    s.g.likes = c.likes;
    const Result r = s.play(c.scene, c.input);
    ASSERT_EQ(r.ending, Ending::Returned) << r.out;
    EXPECT_TRUE(showsTimes(r.out, c.shows));
    EXPECT_EQ(s.g.likes, c.likesAfter);
}

// The tavern's jibe, then the empty line and the question's colour.
const std::string kJibe = std::string(oxbWrongKey) + "\n\n" KOV_YELLOW;

const WrongKeys kWrongKeys[] = {
    {"the town's tavern redraws itself whole without a pause",
     visitTavern,
     9,
     "\nx\n beer\nl\n",
     {{kTitle, 4}, {"(B)uy a drink", 4}, {kPressEnter, 0}},
     9},
    {"the curio shop redraws itself whole without a pause",
     visitCurio,
     20,
     "\nq\nL\n",
     {{kTitle, 3}, {kPressEnter, 0}},
     20},
    {"the alley repeats only its menu",
     visitAlley,
     0,
     "\nx\nL\n",
     {{KOV_YELLOW "(G)", 3}, {kTitle, 1}, {kPressEnter, 0}},
     0},
    // Enter alone, then a word beginning with y.
    {"the dancer asks again after the jibe",
     oxbDance,
     5,
     "\nyo\n\n",
     {{"Buy a dance", 2}, {kJibe, 1}, {kTitle, 1}},
     0},
    {"the wizard shows his menu again after the jibe",
     oxbWizard,
     0,
     "x\n\nL\n",
     {{kJibe + "(S)", 2}, {kTitle, 1}},
     0},
    {"Fennick asks again as often as it takes",
     drinkFennick,
     0,
     "\nx\n yes\nN\n\n",
     {{"(y/n)" KOV_RESET "\n", 4}, {kTitle, 1}, {kPressEnter, 1}},
     0},
};

INSTANTIATE_TEST_SUITE_P(Venues, VenueWrongKeys, testing::ValuesIn(kWrongKeys), ByWhat());

}  // namespace
