/*
 * Evaluates animation curves and colour gradients at chosen times and compares them with values
 * worked out by hand. The curve tests cover straight, constant and Hermite segments, times outside
 * the keys, unsorted and missing keys, and the optional segment hint, which is compared with a
 * lookup that has none. Nothing here needs an engine fixture, as curves and gradients are plain
 * values.
 */
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <random>

using engine::AnimationCurve;
using engine::Gradient;
using engine::GradientKey;
using engine::Keyframe;

namespace {

struct CurveCase {
    const char* name;
    float time;
    float expected;
};

// GoogleTest finds this overload through the namespace of CurveCase and prints the case's name on
// failure; without it the output would be the raw bytes.
void PrintTo(const CurveCase& value, std::ostream* out) { *out << value.name; }

class LinearCurve : public ::testing::TestWithParam<CurveCase> { };

TEST_P(LinearCurve, EvaluatesStraightSegmentsAndHoldsTheEnds)
{
    // The 'falling' case lies at time 2, halfway from key 1 to key 3, so it gives the middle of 10
    // and -10, which is 0.
    auto curve = AnimationCurve::Linear({ { 0, 0 }, { 1, 10 }, { 3, -10 } });
    EXPECT_NEAR(curve.Evaluate(GetParam().time), GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Curves, LinearCurve,
    ::testing::Values(CurveCase { "before", -1, 0 }, CurveCase { "start", 0, 0 }, CurveCase { "quarter", 0.25f, 2.5f },
        CurveCase { "key", 1, 10 }, CurveCase { "falling", 2, 0 }, CurveCase { "end", 3, -10 }, CurveCase { "after", 9, -10 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationCurve, ConstantKeysHoldUntilTheNextKey)
{
    auto curve = AnimationCurve::Constant({ { 0, 1 }, { 0.5f, 0 }, { 1, 1 } });
    EXPECT_EQ(curve.Evaluate(0.49f), 1);
    // A key takes effect exactly at its own time, not just after it.
    EXPECT_EQ(curve.Evaluate(0.5f), 0);
    EXPECT_EQ(curve.Evaluate(0.99f), 0);
    EXPECT_EQ(curve.Evaluate(1), 1);
}

TEST(AnimationCurve, HermiteSegmentsFollowTheirTangents)
{
    // Flat tangents make an ease-in-out: symmetric, slow at both ends.
    AnimationCurve curve({ { 0, 0, 0, 0 }, { 1, 1, 0, 0 } });
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);
    // With flat tangents from 0 to 1 the curve is 3t² - 2t³, so t = 0.1 gives 0.03 - 0.002 =
    // 0.028.
    EXPECT_NEAR(curve.Evaluate(0.1f), 0.028f, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(0.1f) + curve.Evaluate(0.9f), 1.f, 1e-5f);
}

TEST(AnimationCurve, KeysGivenOutOfOrderAreSorted)
{
    // Both tangents equal the slope between the keys, so once sorted the curve is a straight line
    // with 5 in the middle.
    AnimationCurve curve({ { 1, 10, 10, 10 }, { 0, 0, 10, 10 } });
    EXPECT_NEAR(curve.Evaluate(0.5f), 5, 1e-4f);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves)
{
    // A curve without keys gives 0, and a single key gives its value at any time, even before its
    // own.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_EQ(AnimationCurve({ { 2, 7, 0, 0 } }).Evaluate(-5), 7);
}

// The segment hint must never change a result, whatever order the times come in.
TEST(AnimationCurve, TheSegmentHintGivesTheSameValuesAsAFreshSearch)
{
    auto curve = AnimationCurve::Linear({ { 0, 0 }, { 0.1f, 3 }, { 0.4f, -2 }, { 0.5f, 8 }, { 0.9f, 1 }, { 2, 4 } });
    std::mt19937 random(7);
    std::uniform_real_distribution<float> times(-0.5f, 2.5f);
    std::size_t hint = 0;
    float sequential = 0;
    for (int i = 0; i < 500; ++i) {
        // The first 250 times rise from 0 to about 2.49 and run past the last key; the rest jump
        // about between -0.5 and 2.5, so the hint left by one lookup is often wrong for the next.
        float time = i < 250 ? sequential : times(random);
        sequential += 0.01f;
        ASSERT_FLOAT_EQ(curve.Evaluate(time, hint), curve.Evaluate(time)) << "at " << time;
    }
}

TEST(Gradient, BlendsLinearlyBetweenKeysAndHoldsTheEnds)
{
    Gradient gradient({ { 0.25f, { 1, 0, 0, 1 } }, { 0.75f, { 0, 0, 1, 0 } } });
    EXPECT_EQ(gradient.Evaluate(0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(gradient.Evaluate(0.5f), glm::vec4(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(gradient.Evaluate(1), glm::vec4(0, 0, 1, 0));
    // A gradient without keys gives opaque white, which leaves a colour multiplied by it
    // unchanged.
    EXPECT_EQ(Gradient().Evaluate(0.3f), glm::vec4(1));
}

} // namespace
