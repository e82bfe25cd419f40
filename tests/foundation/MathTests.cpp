/*
 * Pins the results of the math helpers with small inputs that can be worked out by hand. The cases
 * build a range, segment, area, path or small value type and compare what comes back, exactly
 * where the numbers allow it and with a tolerance elsewhere. Those that draw random numbers run on
 * the SeededRandom fixture, which sets up the current run context's generator before the test
 * body. Where a helper answers bad input with a log message, a LogCapture made before the call
 * counts it.
 */
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/Services.h"
#include "foundation/math/Area2D.h"
#include "foundation/math/Int2.h"
#include "foundation/math/Int3.h"
#include "foundation/math/Line.h"
#include "foundation/math/MathUtils.h"
#include "foundation/math/MinMax.h"
#include "foundation/math/Overridable.h"
#include "foundation/math/Toggle.h"
#include "foundation/math/Trilean.h"
#include "foundation/math/Trilean2.h"
#include "foundation/math/Vector3Extensions.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Installs a new generator with seed 99 before each test, so the draws repeat from run to run.
// Suites take it through an alias, which gives each its own suite name.
class SeededRandom : public ::testing::Test {
protected:
    void SetUp() override { engine::RunContext::Current().UseRandom(std::make_unique<engine::Random>(99)); }
};

using MinMaxTest = SeededRandom;

TEST_F(MinMaxTest, RandomIntTruncatesAndExcludesTheMaximum)
{
    // Both ends lose their fraction first, 2.7 to 2 and 5.9 to 5, and the upper end is left out.
    // With 300 draws over three values, missing one by chance is next to impossible.
    MinMax range(2.7f, 5.9f);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(range.GetRandomInt());
    EXPECT_EQ(seen, (std::set<int> { 2, 3, 4 }));
}

TEST(MinMax, InterpolationAndContainment)
{
    // Halfway from 0 to 3 is 1.5, which truncates to 1. A position of 2 lies past the end and is
    // held at 3.
    EXPECT_EQ(MinMax(0, 3).GetIntAt(0.5f), 1);
    EXPECT_EQ(MinMax(0, 3).GetFloatAt(2.f), 3.f);
    EXPECT_TRUE(MinMax(0, 1).Contains(1.f));
    EXPECT_FALSE(MinMax(2, 3).Contains(MinMax(0, 5)));
    EXPECT_EQ(MinMax(0, 10).ToString(), "[0, 10]");
    EXPECT_EQ(MinMax(0.5f, 2.25f).ToString(), "[0.5, 2.25]");
}

// One row: range does the pushing, other is pushed, and expected is the signed shift that moves
// other clear.
struct PushCase {
    MinMax range;
    MinMax other;
    float expected;
};

TEST(MinMax, PushMovesTheOtherRangeClear)
{
    // The shorter way out wins: [8, 12] could go up 2 to start at 10 or down 12 to end at 0, so
    // the answer is 2. A range that encloses the pushing one gets no shift.
    const PushCase cases[] = {
        { MinMax(0, 10), MinMax(8, 12), 2.f },
        { MinMax(0, 10), MinMax(-3, 1), -1.f },
        { MinMax(2, 3), MinMax(0, 5), 0.f },
        // Equal magnitudes take the second (downwards) shift.
        { MinMax(0, 10), MinMax(5, 5), -5.f },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.range.Push(c.other), c.expected) << c.range.ToString() << " pushing " << c.other.ToString();
}

TEST(Line, NearestPointOfTheSegment)
{
    glm::vec3 a(0, 0, 0), b(10, 0, 0);
    EXPECT_EQ(Line::Side(a, b, a), 1);
    EXPECT_EQ(Line::NearestPoint(a, b, { -5, 3, 0 }), a);
    EXPECT_EQ(Line::NearestPoint(a, b, { 15, 3, 0 }), b);
    EXPECT_EQ(Line::NearestPoint(a, b, { 4, 3, 0 }), glm::vec3(4, 0, 0));
    EXPECT_EQ(Line::NearestPointUnclamped(a, b, { 15, 3, 0 }), glm::vec3(15, 0, 0));
    // A segment without length has no direction to project on, so its start comes back.
    EXPECT_EQ(Line::NearestPointUnclamped(a, a, { 15, 3, 0 }), a);
    EXPECT_FLOAT_EQ(Line(a, b).Length(), 10.f);
    EXPECT_EQ(Line(a, b).GetPoint(2.f), b);
}

TEST(Area2D, IndexingWrapsAndPresetsMatch)
{
    Area2D area;
    // A new area has four corners, so index -1 wraps to the last and index 4 to the first.
    EXPECT_EQ(area[-1], glm::vec2(0.5f, -0.5f));
    EXPECT_EQ(area[4], area[0]);
    EXPECT_EQ(Area2D::CIRCLE(), Area2D::SQUARE());
    EXPECT_EQ(area.Center(), glm::vec2(0.f));
}

TEST(Area2D, ContainsAndClosestPoint)
{
    Area2D area;
    EXPECT_TRUE(area.ContainsPoint({ 0.1f, 0.2f }));
    EXPECT_FALSE(area.ContainsPoint({ 0.6f, 0.f }));
    // A point already inside comes back unchanged; only one outside is moved to the edge.
    EXPECT_EQ(area.GetClosestPointOnEdge({ 0.1f, 0.1f }), glm::vec2(0.1f, 0.1f));
    glm::vec2 closest = area.GetClosestPointOnEdge({ 2.f, 0.f });
    EXPECT_NEAR(closest.x, 0.5f, 1e-6f);
    EXPECT_NEAR(closest.y, 0.f, 1e-6f);
}

using Area2DRandomTest = SeededRandom;

TEST_F(Area2DRandomTest, RandomPointLiesInside)
{
    Area2D area;
    // This triangle fills half of its bounding box, so points spread over the whole box would soon
    // fail the check.
    std::vector<glm::vec2> triangle { { 0, 0 }, { 4, 0 }, { 0, 4 } };
    area.SetPoints(triangle);
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(area.ContainsPoint(area.GetRandomPointWithin()));
}

TEST_F(Area2DRandomTest, DegenerateAreaGivesUpWithTheCentre)
{
    Area2D area;
    // Three points on one line enclose nothing, so no inside point can be found and the centre is
    // returned with one warning.
    std::vector<glm::vec2> flat { { 0, 0 }, { 2, 0 }, { 4, 0 } };
    area.SetPoints(flat);
    engine::LogCapture log;
    EXPECT_EQ(area.GetRandomPointWithin(), glm::vec2(2.f, 0.f));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST(MathUtils, GridIndices)
{
    // In a grid 3 wide, 7 = 2 * 3 + 1, which is column 1 of row 2. A width of 0 cannot divide and
    // gives (0, 0) with an error.
    EXPECT_EQ(MathUtils::IndexTo2D(7, 3), Int2(1, 2));
    EXPECT_EQ(MathUtils::IndexFrom2D(1, 2, 3), 7);
    engine::LogCapture log;
    EXPECT_EQ(MathUtils::IndexTo2D(7, 0), Int2(0, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(MathUtils, PointAlongPath)
{
    // The legs are 10 long each, so 0.75 means 15 along the path: all of the first leg and 5 up
    // the second.
    std::vector<glm::vec2> path { { 0, 0 }, { 10, 0 }, { 10, 10 } };
    EXPECT_EQ(MathUtils::GetPointAlongPath(path, 0.25f), glm::vec2(5, 0));
    EXPECT_EQ(MathUtils::GetPointAlongPath(path, 0.75f), glm::vec2(10, 5));
    EXPECT_EQ(MathUtils::GetPointAlongPath(path, -1.f), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(MathUtils::GetPathDistance(path), 20.f);
    std::vector<glm::vec3> still { { 1, 2, 3 }, { 1, 2, 3 } };
    EXPECT_EQ(MathUtils::GetPointAlongPath(still, 0.5f), glm::vec3(1, 2, 3));
}

TEST(MathUtils, SmoothPathIsABezierThroughTheEnds)
{
    std::vector<glm::vec3> control { { 0, 0, 0 }, { 1, 2, 0 }, { 2, 0, 0 } };
    // Three control points times a smoothness of 2 give six points. A smoothness of 0.2 still
    // gives one for each control point.
    auto curve = MathUtils::SmoothPath(control, 2.f);
    ASSERT_EQ(curve.size(), 6u);
    EXPECT_EQ(curve.front(), control.front());
    EXPECT_EQ(curve.back(), control.back());
    EXPECT_EQ(MathUtils::SmoothPath(control, 0.2f).size(), 3u);
}

TEST(MathUtils, RemapAndPercentage)
{
    EXPECT_FLOAT_EQ(MathUtils::Remap(5, 0, 10, 100, 200), 150.f);
    EXPECT_FLOAT_EQ(MathUtils::GetPercentage(10, 20, 25), 1.5f);
}

TEST(Int2, RoundsHalvesToEvenAndPrints)
{
    EXPECT_EQ(Int2(2.5f, 3.5f), Int2(2, 4));
    EXPECT_EQ(Int2(glm::vec2(-2.5f, 0.6f)), Int2(-2, 1));
    // Division drops the fraction towards zero, so -7 / 2 is -3. Magnitude adds the absolute
    // parts, 3 + 4 = 7, and is not the Euclidean 5.
    EXPECT_EQ(Int2(7, -7) / 2, Int2(3, -3));
    EXPECT_FLOAT_EQ(Int2(-3, 4).Magnitude(), 7.f);
    EXPECT_EQ(Int2(1, -2).ToString(), "int2(1, -2)");
    EXPECT_EQ(Int3(glm::vec3(0.5f, 1.5f, -1.5f)), Int3(0, 2, -2));
}

TEST(Trilean, ConversionsAndSetter)
{
    // The argument's type matters: the number 0 converts to true, the bool false to false.
    EXPECT_TRUE(static_cast<bool>(Trilean(0)));
    EXPECT_FALSE(static_cast<bool>(Trilean(false)));
    // The integer constructor keeps 5 as it is, while SetValue reduces its argument to the sign.
    EXPECT_EQ(Trilean(5).Value(), 5);
    Trilean value;
    value.SetValue(5);
    EXPECT_EQ(value.Value(), 1);
    value.SetValue(-9);
    EXPECT_EQ(value.Value(), -1);
    EXPECT_EQ(Trilean(-0.2f).Value(), -1);
    EXPECT_EQ(Trilean(0.f).Value(), 0);
    EXPECT_EQ(Trilean2(glm::vec2(3.f, -0.5f)).ToString(), "Trilean2: 1, -1");
}

TEST(Vector3Extensions, NearestCardinalDirection)
{
    // The axis with the largest magnitude wins and keeps its sign; a tie between x and y goes to
    // x, and a zero vector gives +z.
    EXPECT_EQ(Vector3Extensions::RoundToNearestCardinalDirection({ 1, 1, 0 }), glm::vec3(1, 0, 0));
    EXPECT_EQ(Vector3Extensions::RoundToNearestCardinalDirection({ 0, 0, 0 }), glm::vec3(0, 0, 1));
    EXPECT_EQ(Vector3Extensions::RoundToNearestCardinalDirection({ 0, -3, 1 }), glm::vec3(0, -1, 0));
    EXPECT_EQ(Vector3Extensions::RoundToNearestCardinalDirection({ 0, 3, -1 }), glm::vec3(0, 1, 0));
}

TEST(OverridableValues, CustomOnlyWhenFlagged)
{
    OverridableFloat value = 0.3f;
    value.customValue = 9.f;
    EXPECT_EQ(value.Value(), 0.3f);
    value.useCustom = true;
    EXPECT_EQ(value.Value(), 9.f);
    OverridableEase ease = Easing::Type::BackIn;
    EXPECT_EQ(ease.customValue, Easing::Type::BackIn);
    ToggleFloat toggle = 2.f;
    EXPECT_FALSE(toggle.enabled);
    EXPECT_EQ(static_cast<float>(toggle), 2.f);
}

} // namespace
