/*
 * Checks the easing functions against known values, first through a table of single points and
 * then through properties that hold across curves. The parameterised suite feeds one table row at
 * a time to Easing::Ease, while the plain tests cover end points, extrapolation, vectors,
 * quaternions, angles and the numbering of the curve types. The functions are called statically
 * with the values they need, so the tests share no state and can run in any order.
 */
#include "foundation/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Type = Easing::Type;

// One row of the table. The position t is a fraction of the way from start to end and may lie
// outside 0 to 1, since some rows test what a curve does there.
struct CurveCase {
    Type type;
    float start;
    float end;
    float t;
    float expected;
};

class EasingCurveValues : public ::testing::TestWithParam<CurveCase> { };

TEST_P(EasingCurveValues, GivesTheTabulatedValue)
{
    const CurveCase& c = GetParam();
    // The tolerance is absolute, not relative to the span. The message names the curve and t
    // because a failing parameterised case otherwise shows little more than its index.
    EXPECT_NEAR(Easing::Ease(c.type, c.start, c.end, c.t), c.expected, 1e-3f) << EnumUtils<Type>::ToString(c.type) << " at " << c.t;
}

// Most rows can be worked by hand: QuadIn over 0 to 10 at 0.5 gives 10 * 0.25 = 2.5. BackIn dips
// below start and BackOut rises above end, so results may leave the range. Type 99 is no listed
// curve and must behave as Linear: 2 + 2 * 1.5 = 5. Spring differs from Linear in that it holds t
// within 0 to 1, so 2 gives end and -1 gives start.
INSTANTIATE_TEST_SUITE_P(Curves, EasingCurveValues,
    ::testing::Values(CurveCase { Type::QuadIn, 0, 10, 0.5f, 2.5f }, CurveCase { Type::QuadOut, 0, 10, 0.5f, 7.5f },
        CurveCase { Type::QuadInOut, 0, 10, 0.25f, 1.25f }, CurveCase { Type::QuadInOut, 0, 10, 0.75f, 8.75f },
        CurveCase { Type::CubicIn, 0, 8, 0.5f, 1.f }, CurveCase { Type::CubicOut, 0, 8, 0.5f, 7.f },
        CurveCase { Type::CubicInOut, 0, 1, 0.75f, 0.9375f }, CurveCase { Type::QuartIn, 0, 16, 0.5f, 1.f },
        CurveCase { Type::QuartOut, 0, 16, 0.5f, 15.f }, CurveCase { Type::QuintIn, 0, 32, 0.5f, 1.f },
        CurveCase { Type::QuintInOut, 0, 1, 0.75f, 0.984375f }, CurveCase { Type::SineIn, 10, 20, 0.5f, 12.9289f },
        CurveCase { Type::SineOut, 0, 1, 0.5f, 0.70711f }, CurveCase { Type::SineInOut, 0, 1, 0.5f, 0.5f },
        // No end-point special case: ExpoIn starts a 1024th of the span above start.
        CurveCase { Type::ExpoIn, 0, 1024, 0, 1.f }, CurveCase { Type::ExpoOut, 0, 1, 1, 0.999023f },
        CurveCase { Type::ExpoInOut, 0, 1, 0.5f, 0.5f }, CurveCase { Type::CircIn, 0, 1, 1, 1.f },
        CurveCase { Type::CircOut, 0, 1, 0, 0.f }, CurveCase { Type::CircInOut, 0, 1, 0.5f, 0.5f },
        CurveCase { Type::BounceOut, 0, 1, 1, 1.f }, CurveCase { Type::BounceOut, 0, 1, 0.2f, 0.3025f },
        CurveCase { Type::BounceIn, 0, 1, 0, 0.f }, CurveCase { Type::BounceInOut, 0, 1, 0.5f, 0.5f },
        CurveCase { Type::BackIn, 0, 1, 0.5f, -0.0877f }, CurveCase { Type::BackOut, 0, 1, 0.5f, 1.0877f },
        CurveCase { Type::BackInOut, 0, 1, 0.25f, -0.0997f }, CurveCase { Type::ElasticIn, 3, 7, 0, 3.f },
        CurveCase { Type::ElasticIn, 3, 7, 1, 7.f }, CurveCase { Type::ElasticOut, 3, 7, 1, 7.f },
        CurveCase { Type::ElasticOut, 0, 1, 0.075f, 1.f }, CurveCase { Type::ElasticInOut, 0, 1, 1, 1.f },
        CurveCase { Type::ElasticInOut, 0, 1, 0.5f, 0.5f }, CurveCase { Type::HalfSineIn, 10, 20, 0.5f, 13.9645f },
        CurveCase { Type::HalfSineOut, 0, 1, 1, 1.f }, CurveCase { Type::HalfSineInOut, 0, 1, 0, 0.f },
        CurveCase { Type::Linear, 2, 4, 1.5f, 5.f }, CurveCase { static_cast<Type>(99), 2, 4, 1.5f, 5.f },
        CurveCase { Type::Spring, 0, 1, 1, 1.f }, CurveCase { Type::Spring, 0, 1, 2, 1.f }, CurveCase { Type::Spring, 0, 1, -1, 0.f }));

TEST(EasingCurves, EveryCurveRunsFromStartToEnd)
{
    for (Type type : EnumUtils<Type>::GetValues()) {
        // The exponential curves miss their end points. Over this span of 8, ExpoIn would start 8
        // / 1024, about 0.0078, above start, well beyond the tolerance of 1e-4.
        if (type == Type::ExpoIn || type == Type::ExpoOut || type == Type::ExpoInOut)
            continue;
        EXPECT_NEAR(Easing::Ease(type, -3.f, 5.f, 0.f), -3.f, 1e-4f) << EnumUtils<Type>::ToString(type);
        EXPECT_NEAR(Easing::Ease(type, -3.f, 5.f, 1.f), 5.f, 1e-4f) << EnumUtils<Type>::ToString(type);
    }
}

TEST(EasingCurves, UnclampedCurvesExtrapolate)
{
    // Beyond t = 1 the formula simply continues: 2 squared is 4.
    EXPECT_FLOAT_EQ(Easing::Ease(Type::QuadIn, 0, 1, 2), 4.f);
    EXPECT_FLOAT_EQ(Easing::Ease(Type::Linear, 0, 1, -1), -1.f);
}

TEST(EasingCurves, VectorFormsEaseEachComponent)
{
    // Every component has its own start and span but shares t. QuadIn at 0.5 covers a quarter of
    // the span, so y is 10 + 10 / 4 and z is -4 + 8 / 4.
    glm::vec3 eased = Easing::Vector3Ease(Type::QuadIn, { 0, 10, -4 }, { 10, 20, 4 }, 0.5f);
    EXPECT_FLOAT_EQ(eased.x, 2.5f);
    EXPECT_FLOAT_EQ(eased.y, 12.5f);
    EXPECT_FLOAT_EQ(eased.z, -2.f);
    glm::vec4 color = Easing::ColorEase(Type::Linear, { 0, 0, 0, 0 }, { 1, 0.5f, 0.25f, 1 }, 0.5f);
    EXPECT_FLOAT_EQ(color.g, 0.25f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
}

TEST(EasingCurves, QuaternionEaseIsNormalised)
{
    // glm takes w first, so this is the identity rotation.
    glm::quat start(1, 0, 0, 0);
    glm::quat end = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    glm::quat half = Easing::QuaternionEase(Type::Linear, start, end, 0.5f);
    // A plain average of these two quaternions has length cos(22.5 degrees), about 0.924, so it
    // takes a normalised result to pass.
    EXPECT_NEAR(glm::length(half), 1.f, 1e-5f);
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.f, 0.01f);
}

TEST(EasingCurves, ClerpGoesTheShortWayRound)
{
    // The result isn't wrapped back into 0 to 360. The short way from 350 to 10 is +20 degrees,
    // and half of it gives 360, not 0.
    EXPECT_FLOAT_EQ(Easing::Clerp(350.f, 10.f, 0.5f), 360.f);
    EXPECT_FLOAT_EQ(Easing::Clerp(10.f, 350.f, 0.5f), 0.f);
    EXPECT_FLOAT_EQ(Easing::Clerp(10.f, 30.f, 0.5f), 20.f);
}

TEST(EasingCurves, PunchIsZeroAtBothEnds)
{
    // Both ends are compared exactly, so a tiny rounding remainder from a sine would fail here.
    EXPECT_EQ(Easing::Punch(2.f, 0.f), 0.f);
    EXPECT_EQ(Easing::Punch(2.f, 1.f), 0.f);
    EXPECT_NE(Easing::Punch(2.f, 0.1f), 0.f);
}

TEST(EasingTypeTable, NumbersMatchTheAuthoredData)
{
    // A count of 35 and a last number of 34 fit numbering from 0 without gaps. Inserting a curve
    // in the middle would shift the later numbers and change what stored numbers mean.
    EXPECT_EQ(EnumUtils<Type>::GetCount(), 35);
    EXPECT_EQ(static_cast<int>(Type::BounceOut), 24);
    EXPECT_EQ(static_cast<int>(Type::ElasticOut), 30);
    EXPECT_EQ(static_cast<int>(Type::HalfSineInOut), 34);
    EXPECT_EQ(EnumUtils<Type>::ToString(Type::BackIn), "BackIn");
    EXPECT_EQ(EnumUtils<Type>::GetLast(), Type::HalfSineInOut);
}

} // namespace
