// The Mod Squad's three-question challenge.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "art/colours.h"
#include "support/harness.h"
#include "support/texts.h"
#include "venues/venues.h"

using namespace kov;
using namespace kov::test;

namespace {

// The right answers carry their own Enter, so a test can swap in a near miss that differs by a
// single character.
constexpr const char* kRight1 = "mirrin\n";
constexpr const char* kRight2 = "student loans\n";
constexpr const char* kRight3 = "yes\n";
// Ends with its line break, so it can be compared with the very end of the output.
constexpr const char* kReward =
    KOV_MAGENTA "YOU GAIN 20 LIKES FOR PASSING THE MOD CHALLENGE!" KOV_RESET "\n";

// Three answer lines, each followed by the Enter of its pause.
std::string answers(const std::string& a1, const std::string& a2, const std::string& a3) {
    // Each answer already ends its own line, so the added break is the pause's Enter: "no\n"
    // becomes "no\n\n".
    return a1 + "\n" + a2 + "\n" + a3 + "\n";
}

TEST(Quiz, AllRightCostsNothingAndPays) {
    Session s;
    // Neither value is a Session's starting one, so the checks show that health is left alone at 7
    // and that 20 is added to the 3 Likes.
    s.g.health = 7;
    s.g.likes = 3;
    auto r = s.play(modChal, answers(kRight1, kRight2, kRight3));
    ASSERT_EQ(r.ending, Ending::Returned) << r.out;
    EXPECT_EQ(s.g.health, 7);
    EXPECT_EQ(s.g.likes, 23);
    EXPECT_EQ(count(r.out, "DAMAGE"), 0u);
    EXPECT_NE(r.out.find("\nVerdict nods approvingly. Good.\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nPepper Knots nods approvingly. Good.\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nWhew that was a tough one...\n\n\n"), std::string::npos);
    EXPECT_EQ(count(r.out, kPressEnter), 3u);
    // The reward is the last thing printed: no pause of its own.
    ASSERT_GE(r.out.size(), std::string(kReward).size());
    // The size check above must come first: with a shorter output the unsigned subtraction would
    // wrap round and substr would throw.
    EXPECT_EQ(r.out.substr(r.out.size() - std::string(kReward).size()), kReward);
}

TEST(Quiz, CapitalYesIsTheOtherAcceptedSpelling) {
    Session s;
    auto r = s.play(modChal, answers(kRight1, kRight2, "Yes\n"));
    ASSERT_EQ(r.ending, Ending::Returned);
    // A wrong third answer would have cost 5 of the starting 20.
    EXPECT_EQ(s.g.health, 20);
}

TEST(Quiz, AllWrongFromSixteenStillPays) {
    Session s;
    // One more than three misses cost, 16 - 3 * 5 = 1, so the player lives through all three
    // questions and the reward can be checked.
    s.g.health = 16;
    s.g.likes = 0;
    auto r = s.play(modChal, answers("grull\n", "fork\n", "no\n"));
    ASSERT_EQ(r.ending, Ending::Returned);
    EXPECT_EQ(s.g.health, 1);
    EXPECT_EQ(s.g.likes, 20);
    // The name is set with each smack, even when the player survives, so it ends as the last one
    // to hit.
    EXPECT_EQ(r.killer, "Wotnot");
    EXPECT_NE(r.out.find(KOV_RED "Verdict smacks you for 5 DAMAGE!\n" KOV_RESET "\n"),
              std::string::npos);
    EXPECT_NE(r.out.find(KOV_RED "Pepper Knots smacks you for 5 DAMAGE!\n" KOV_RESET "\n"),
              std::string::npos);
    EXPECT_NE(
        r.out.find("\nlol, really?\n" KOV_RED "Wotnot smacks you for 5 DAMAGE!\n" KOV_RESET "\n"),
        std::string::npos);
    EXPECT_EQ(count(r.out, kPressEnter), 3u);
}

TEST(Quiz, FirstWrongAnswerAtFiveKillsAndNamesVerdict) {
    Session s;
    // One miss takes exactly this much, so reaching 0 is already death.
    s.g.health = 5;
    auto r = s.play(modChal, "kitty\n\n");  // the answer, then the tombstone's key
    ASSERT_EQ(r.ending, Ending::Death);
    EXPECT_EQ(r.killer, "Verdict");
    EXPECT_EQ(s.g.health, 0);
    // find gives the first position, so the damage line must come before the tombstone. If it were
    // absent, npos would be the larger value and the check would fail.
    EXPECT_LT(r.out.find("Verdict smacks you for 5 DAMAGE!"), r.out.find(kKilledBy));
    EXPECT_EQ(r.out.find("(two words)"), std::string::npos);  // no later question
    EXPECT_EQ(count(r.out, kPressEnter), 0u);
    // Death ends the scene before the reward is paid.
    EXPECT_EQ(s.g.likes, 0);
}

struct Miss {
    int question;  // 1 to 3: the one answered wrongly
    // The typed line with its Enter, in place of the right answer.
    const char* line;
    // Who asks this question, and so who must be named after the miss.
    const char* mod;
};

// PrintToString quotes the line and escapes its line break, so a trailing space or an empty answer
// can be seen in the output.
void PrintTo(const Miss& m, std::ostream* os) {
    *os << "question " << m.question << " answered " << testing::PrintToString(std::string(m.line));
}

class QuizMiss : public testing::TestWithParam<Miss> {};

// Whole-line, exact matching: no trimming, no case folding.
TEST_P(QuizMiss, NearMissesAreWrong) {
    const Miss& m = GetParam();
    std::array<std::string, 3> lines = {kRight1, kRight2, kRight3};
    // Questions count from 1 and the array from 0, so question 2 replaces lines[1]. The number
    // must stay within 1 to 3.
    lines[m.question - 1] = m.line;
    Session s;
    auto r = s.play(modChal, answers(lines[0], lines[1], lines[2]));
    ASSERT_EQ(r.ending, Ending::Returned) << r.out;
    // One miss from the starting 20. The other two answers are right, so any second loss would
    // show here.
    EXPECT_EQ(s.g.health, 15);
    EXPECT_EQ(r.killer, m.mod);
    EXPECT_EQ(count(r.out, "smacks you for 5 DAMAGE!"), 1u);
    EXPECT_EQ(s.g.likes, 20);
}

// Each row changes one thing: letter case, a space before, after or inside, a missing space, a
// shortened or extended word, or nothing typed at all. Question 3 has no "Yes" row because that
// spelling is accepted.
const Miss kMisses[] = {{1, "Mirrin\n", "Verdict"},
                        {1, "MIRRIN\n", "Verdict"},
                        {1, "mirrin \n", "Verdict"},
                        {1, " mirrin\n", "Verdict"},
                        {1, "\n", "Verdict"},
                        {2, "Student loans\n", "Pepper Knots"},
                        {2, "student loans \n", "Pepper Knots"},
                        {2, "student  loans\n", "Pepper Knots"},
                        {2, "studentloans\n", "Pepper Knots"},
                        {2, "\n", "Pepper Knots"},
                        {3, "YES\n", "Wotnot"},
                        {3, "y\n", "Wotnot"},
                        {3, "yes \n", "Wotnot"},
                        {3, "yes!\n", "Wotnot"},
                        {3, "\n", "Wotnot"}};

INSTANTIATE_TEST_SUITE_P(Quiz, QuizMiss, testing::ValuesIn(kMisses));

// A line longer than 19 characters is cut after 19, so it never matches; the
// pause takes the 20th character and the next question reads the rest.
TEST(Quiz, LongLineNeverMatchesAndFeedsTheNextQuestion) {
    Session s;
    // "mirrin" and 13 spaces make the 19 characters that are kept. The "z" is the 20th and feeds
    // the pause, which leaves "student loans" for question 2.
    std::string longLine = std::string("mirrin") + std::string(13, ' ') + "z" + kRight2;
    ASSERT_EQ(longLine.size(), 20u + std::string(kRight2).size());
    // The added Enter belongs to the pause after question 2, because the long line has already fed
    // the first pause.
    auto r = s.play(modChal, longLine + "\n" + kRight3 + "\n");
    ASSERT_EQ(r.ending, Ending::Returned) << r.out;
    EXPECT_EQ(s.g.health, 15);
    EXPECT_EQ(r.killer, "Verdict");
    EXPECT_NE(r.out.find("\nPepper Knots nods approvingly. Good.\n"), std::string::npos);
}

TEST(Quiz, NineteenCharactersHoldNoLineBreakAndNeverMatch) {
    Session s;
    // 19 characters: the buffer fills before the line break, which is then
    // taken by the pause.
    auto r = s.play(modChal, std::string("mirrin") + std::string(13, ' ') + "\n" + kRight2 + "\n" +
                                 kRight3 + "\n");
    ASSERT_EQ(r.ending, Ending::Returned) << r.out;
    // Only the first question is missed. Had the line break stayed in the input, question 2 would
    // have read an empty answer and health would be 10.
    EXPECT_EQ(s.g.health, 15);
    EXPECT_EQ(r.killer, "Verdict");
}

TEST(Quiz, OpensWithTheChallengeAndAsksInOrder) {
    Session s;
    auto r = s.play(modChal, answers(kRight1, kRight2, kRight3));
    // rfind with position 0 can match only at the start of the text, so this checks that the
    // output begins with the challenge.
    EXPECT_EQ(
        r.out.rfind(
            "\"Excellent! To pass you must correctly answer three questions! Ready?\"\n\n\n", 0),
        0u);
    std::size_t p1 =
        r.out.find(KOV_YELLOW "Type your answer in lowercase (one word): " KOV_RESET "\n");
    std::size_t p2 =
        r.out.find(KOV_YELLOW "Type your answer in lowercase (two words): " KOV_RESET "\n");
    std::size_t p3 = r.out.find("(type yes or no): " KOV_RESET "\n");
    std::size_t last =
        r.out.find("Alright, this last one is hardest of all, hope you're up for it!\n");
    // The prompts must be found before their positions are compared. npos is the largest value, so
    // a missing third prompt would otherwise pass as coming last.
    ASSERT_NE(p1, std::string::npos);
    ASSERT_NE(p2, std::string::npos);
    ASSERT_NE(p3, std::string::npos);
    EXPECT_LT(p1, p2);
    EXPECT_LT(p2, last);
    EXPECT_LT(last, p3);
    EXPECT_EQ(count(r.out, kTitle), 0u);  // no status banner
}

}  // namespace
