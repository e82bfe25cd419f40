/*
 * Checks the string language that times enemy fire and the arithmetic of the closed paths enemies
 * fly, on plain values with no scene running. A pattern first goes through Clean, then Check
 * either accepts it for a given number of attacks or returns the reason for refusing it. WaitOf
 * and AttackOf read one character each, and RandomStart picks an index into the cleaned string.
 * The last test evaluates EnemyMovement, where time is a fraction of one whole loop.
 */
#include "screens/minigames/arcade/invaders/InvadersAttackPattern.h"
#include "screens/minigames/arcade/invaders/InvadersEnemyRecords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using Invaders::AttackPattern;
using Invaders::EnemyMovement;

// Acceptance needs both a wait and a digit below the attack count. Attacks count from zero, so
// "WW7" on 3 attacks has no usable digit, and with 0 attacks even "W0" is refused.
TEST(AttackPattern, PatternsThatCannotYieldOrFireAreRefused)
{
    struct Case {
        const char* pattern;
        int attacks;
        // Empty when the pattern is accepted; else a word the refusal must hold.
        const char* refusal;
    };
    const Case cases[] = {
        { "WW0", 1, "" },
        { "W0W", 1, "" },
        { "1w1w1", 2, "" },
        { "WWW 3 WWW 012", 4, "" },
        { "x0w", 1, "" },
        { "000", 1, "no wait" },
        { "0 1 2", 3, "no wait" },
        { "WW", 1, "none of" },
        { "WW7", 3, "none of" },
        { "W0", 0, "none of" },
        { "", 2, "neither" },
        { "   ", 2, "neither" },
        { "xyz", 2, "neither" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string("pattern \"") + test.pattern + "\" on " + std::to_string(test.attacks) + " attacks");
        auto problem = AttackPattern::Check(AttackPattern::Clean(test.pattern), test.attacks);
        // The streamed *problem is evaluated only if the expectation fails, so an empty optional
        // is not dereferenced when the pattern is accepted.
        if (std::string(test.refusal).empty())
            EXPECT_FALSE(problem.has_value()) << *problem;
        else {
            // Fatal on purpose: the next line dereferences problem.
            ASSERT_TRUE(problem.has_value());
            EXPECT_NE(problem->find(test.refusal), std::string::npos) << *problem;
        }
    }
}

TEST(AttackPattern, CharactersWaitFireOrAreSkipped)
{
    EXPECT_EQ(AttackPattern::Clean(" WW 0 w1 "), "WW0w1");
    struct Case {
        char character;
        float wait;
        int attack;
    };
    // With four attacks, '3' is the last valid index and '4' already reads as -1. Such digits cost
    // no time either, so a skipped character leaves the beat unchanged.
    const Case cases[] = { { 'W', 1.0f, -1 }, { 'w', 0.1f, -1 }, { '0', 0, 0 }, { '3', 0, 3 }, { '4', 0, -1 }, { '9', 0, -1 },
        { 'x', 0, -1 }, { ' ', 0, -1 } };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(1, test.character));
        EXPECT_FLOAT_EQ(AttackPattern::WaitOf(test.character), test.wait);
        EXPECT_EQ(AttackPattern::AttackOf(test.character, 4), test.attack);
    }
}

TEST(AttackPattern, ARandomStartIsNeverAWaitAndReachesEveryOtherPosition)
{
    // Cleaned, this is WWW0WWW1w1W2, whose positions other than waits are 3, 7, 9 and 11.
    const std::string pattern = AttackPattern::Clean("WWW 0 WWW 1w1 W 2");
    std::set<int> starts;
    for (int draw = 0; draw < 400; ++draw) {
        const int start = AttackPattern::RandomStart(pattern);
        ASSERT_GE(start, 0);
        ASSERT_LT(start, static_cast<int>(pattern.size()));
        EXPECT_EQ(AttackPattern::WaitOf(pattern[static_cast<std::size_t>(start)]), 0) << "starts on a wait at " << start;
        starts.insert(start);
    }
    // The expected starts are derived from the pattern itself, so editing the string needs no
    // second list. Equality checks both directions: no start on a wait, and no other position left
    // out over the 400 draws.
    std::set<int> digits;
    for (int i = 0; i < static_cast<int>(pattern.size()); ++i)
        if (AttackPattern::WaitOf(pattern[static_cast<std::size_t>(i)]) == 0)
            digits.insert(i);
    EXPECT_EQ(starts, digits);
    EXPECT_EQ(AttackPattern::RandomStart("WwW"), 0) << "a pattern of waits has nowhere else to start";
}

TEST(EnemyMovement, ALoopRunsThroughItsPointsAndBackToTheFirst)
{
    struct Case {
        const char* name;
        bool reversed;
        float t;
        glm::vec2 point;
    };
    // Two points 18 pixels apart make a loop of 36. Reversed 0.1 becomes 0.9, or 32.4 pixels
    // along: 18 out and 14.4 back from 28, giving 13.6.
    const Case cases[] = {
        { "start", false, 0, { 10, 44 } },
        { "half-way out", false, 0.25f, { 19, 44 } },
        { "the second point", false, 0.5f, { 28, 44 } },
        { "half-way back", false, 0.75f, { 19, 44 } },
        { "past the end", false, 1.0f, { 10, 44 } },
        { "reversed start 0.25 is the three-quarter point", true, 0.25f, { 19, 44 } },
        { "reversed 0.1 is 0.9 of the loop", true, 0.1f, { 13.6f, 44 } },
        { "reversed 1.4 wraps to 0.6", true, 1.4f, { 24.4f, 44 } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EnemyMovement movement(0, 5, test.reversed, { { 10, 44 }, { 28, 44 } });
        const glm::vec2 point = movement.Evaluate(test.t);
        EXPECT_NEAR(point.x, test.point.x, 1e-3f);
        EXPECT_NEAR(point.y, test.point.y, 1e-3f);
    }
    // The sides are 44, 7, 44 and 7 pixels. A start at 0.5 lies 51 pixels along, exactly the first
    // two sides, and 10 seconds per loop gives 0.1 of the loop per second.
    const EnemyMovement square(0.5f, 10, false, { { 10, 51 }, { 54, 51 }, { 54, 44 }, { 10, 44 } });
    ASSERT_EQ(square.Path().size(), 5u) << "closed back to its first point";
    EXPECT_EQ(square.Path().back(), glm::vec2(10, 51));
    EXPECT_EQ(square.StartPosition(), glm::vec2(54, 44)) << "half of 102 pixels of loop: past two sides";
    EXPECT_FLOAT_EQ(square.DistancePerSecond(), 0.1f);
}
