// The two venues that sell a weapon, side by side: the curio shop's Floppy
// Dragon Flail for 10 Likes and Warlock Tibbet's Magick Wand for 30. A sale
// at the price replaces whatever is in hand, a stronger weapon or the same
// one; a Like short is refused and the venue shows itself again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/cases.h"
#include "support/harness.h"
#include "support/texts.h"
#include "venues/venues.h"

using namespace kov;
using namespace kov::test;

namespace {

struct Sale {
    const char* what;
    Scene scene;
    int likes;
    const char* weapon;  // in hand before
    int wepDam;
    const char* input;
    const char* weaponAfter;
    int wepDamAfter;
    int likesAfter;
    std::vector<Times> shows;
};

void PrintTo(const Sale& c, std::ostream* os) {
    *os << c.what;
}

class WeaponSales : public testing::TestWithParam<Sale> {};

TEST_P(WeaponSales, GoThroughAtThePriceAndReplaceTheWeaponInHand) {
    const Sale& c = GetParam();
    Session s;
    s.g.likes = c.likes;
    s.g.weapon = c.weapon;
    s.g.wepDam = c.wepDam;
    const Result r = s.play(c.scene, c.input);
    ASSERT_EQ(r.ending, Ending::Returned) << r.out;
    EXPECT_STREQ(s.g.weapon, c.weaponAfter);
    EXPECT_EQ(s.g.wepDam, c.wepDamAfter);
    EXPECT_EQ(s.g.likes, c.likesAfter);
    EXPECT_TRUE(showsTimes(r.out, c.shows));
}

constexpr const char* kFlail = "Floppy Dragon Flail";
constexpr const char* kWand = "Magick Wand";

const Sale kSales[] = {
    {"the flail at exactly 10 Likes",
     visitCurio,
     10,
     "Broken Bottle",
     3,
     "p\n\n",
     kFlail,
     4,
     0,
     {{"You purchase the Floppy Dragon Flail for 10 Likes\n", 1}, {kPressEnter, 1}, {kTitle, 1}}},
    // The refusal's pause, then the shop again.
    {"no flail at 9 Likes",
     visitCurio,
     9,
     "Fork",
     2,
     "P\n\nl\n",
     "Fork",
     2,
     9,
     {{kPressEnter, 1}, {kTitle, 2}}},
    {"the flail replaces a stronger weapon",
     visitCurio,
     15,
     "Pockstick(TM)",
     6,
     "p\n\n",
     kFlail,
     4,
     5,
     {{"ALREADY OWNED", 1}}},
    {"the flail bought again still costs 10 Likes",
     visitCurio,
     20,
     kFlail,
     4,
     "p\n\n",
     kFlail,
     4,
     10,
     {}},
    {"the wand at 30 Likes replaces a stronger weapon",
     oxbWizard,
     30,
     "Pockstick(TM)",
     6,
     "b\n\n",
     kWand,
     5,
     0,
     {{"You buy the Magick Wand for 30 Likes!\n", 1}, {kPressEnter, 1}}},
    // Refused without a pause: the menu comes back at once.
    {"no wand at 29 Likes",
     oxbWizard,
     29,
     "Weak Little Fists",
     1,
     "B\nl\n",
     "Weak Little Fists",
     1,
     29,
     {{"You don't have enough Likes to buy the Magick Wand!\n", 1},
      {"(B)uy Magick Wand for 30 Likes", 2},
      {kPressEnter, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Venues, WeaponSales, testing::ValuesIn(kSales), ByWhat());

}  // namespace
