// A drink with Fennick: the raid on the elves' camp, or the beating.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "art/colours.h"
#include "support/harness.h"
#include "support/texts.h"
#include "venues/venues.h"

using namespace kov;
using namespace kov::test;

namespace {

constexpr const char* kQuestion = "(y/n)" KOV_RESET "\n";
constexpr const char* kBattle = "YOU ARE FIGHTING ELF SENTRIES!!";

// The elf battle in two turns with damage 13 (blows 13 to 25): 20 fells the
// first sentry, 25 the second. The elves' blows are 2 and 3, and only the
// second sentry is still up to strike in the first turn.
constexpr const char* kBattleInput = "1\n\n2\n\n";
const std::vector<int> kBattleDice = {7, 0, 0, 12, 0, 0};

TEST(Fennick, RaidShowsTwoBannersThenTheBattleAndPaysTen) {
    Session s;
    s.g.health = 20;
    s.g.maxHealth = 20;
    s.g.likes = 4;
    s.g.weapon = "Big Stick";
    s.g.wepDam = 13;
    s.g.fTags = 0;
    // y, the pause before the battle, the battle, the closing pause.
    auto r = s.play(drinkFennick, std::string("y\n\n") + kBattleInput + "\n", kBattleDice);
    ASSERT_EQ(r.ending, Ending::Returned) << r.out;
    EXPECT_EQ(s.g.likes, 14);
    EXPECT_EQ(s.g.health, 17);
    EXPECT_EQ(s.g.maxHealth, 20);
    EXPECT_EQ(s.g.fTags, 0);  // the battle's charge is taken back unspent

    std::size_t battle = r.out.find(kBattle);
    ASSERT_NE(battle, std::string::npos) << "the elf battle did not run";
    std::string before = r.out.substr(0, battle);
    EXPECT_EQ(count(before, kTitle), 2u);
    EXPECT_EQ(count(before, kPressEnter), 1u);  // the setup is read before the battle screen
    EXPECT_LT(before.rfind(kTitle), before.find(kPressEnter));

    // The reward comes after the battle, and only the closing pause follows it.
    std::size_t reward = r.out.find(KOV_MAGENTA, r.out.rfind("ELF"));
    ASSERT_NE(reward, std::string::npos);
    std::string after = r.out.substr(reward);
    EXPECT_NE(after.find("10 LIKES"), std::string::npos);
    EXPECT_EQ(count(after, kPressEnter), 1u);
    EXPECT_TRUE(r.out.ends_with("\n\nPress Enter to continue...\n\n" KOV_RESET));
}

TEST(Fennick, DeathInTheRaidPaysNothing) {
    Session s;
    s.g.health = 3;
    s.g.likes = 4;
    s.g.wepDam = 1;
    // One weak blow at the first sentry; both sentries hit back for 2 + 3.
    auto r = s.play(drinkFennick, "Y\n\n1\n\n", {0, 0, 0});
    ASSERT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(r.killer, "A nasty little elf");
    EXPECT_EQ(s.g.likes, 4);
    EXPECT_EQ(r.out.find("10 LIKES"), std::string::npos);
}

struct RefusalCase {
    int health, maxHealth;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.health << "/" << c.maxHealth;
}

class FennickRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(FennickRefusal, CostsTwoMaximumHealthAndTwoHealth) {
    const RefusalCase& c = GetParam();
    Session s;
    s.g.health = c.health;
    s.g.maxHealth = c.maxHealth;
    s.g.likes = 7;
    s.g.monster = "Grull";
    auto r = s.play(drinkFennick, "n\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.maxHealth, c.maxHealth - 2);
    EXPECT_EQ(s.g.health, c.health - 2);
    EXPECT_EQ(s.g.likes, 7);
    EXPECT_EQ(r.killer, "Grull");  // no killer name, no death check
    EXPECT_EQ(count(r.out, kTitle), 1u);
    EXPECT_EQ(count(r.out, kPressEnter), 1u);
    EXPECT_EQ(r.out.find(kBattle), std::string::npos);
    EXPECT_NE(
        r.out.find("\n" KOV_RED "YOU HAVE SUFFERED A PERMANENT LOSS OF 2 MAXIMUM HEALTH!" KOV_RESET
                   "\n\n"),
        std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Fennick, FennickRefusal,
                         testing::Values(RefusalCase{20, 20},  // stays equal
                                         RefusalCase{9, 20},
                                         RefusalCase{1, 20},  // below zero, and play goes on
                                         RefusalCase{2, 2}));

// The counts of what is asked again are in wrong_keys_test.cpp.
TEST(Fennick, AWrongKeyIsAnsweredOnOneUncolouredLineAndTheRefusalStillCosts) {
    Session s;
    auto r = s.play(drinkFennick, "\nx\n yes\nN\n\n");
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.maxHealth, 18);
    // The reply is one line with no empty line after it: the question's
    // empty line follows directly.
    std::size_t q = r.out.find(kQuestion) + std::string(kQuestion).size();
    std::size_t replyEnd = r.out.find('\n', q);
    EXPECT_EQ(r.out.substr(replyEnd, 7), "\n\n" KOV_YELLOW);
    EXPECT_EQ(r.out.substr(q, replyEnd - q).find('\033'), std::string::npos);
}

}  // namespace
