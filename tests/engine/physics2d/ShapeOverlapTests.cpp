/*
 * Pins down what counts as overlap between boxes and circles, and how far their bounds reach. One
 * parameterised test runs a table of named shape pairs through the overlap check in both orders,
 * so a pair that only touches must report false whichever shape is given first. The pairs come
 * from two small box builders, upright and turned. A separate test checks the bounds of a turned
 * box and of a circle.
 */
#include "engine/physics/Shape2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using engine::Shape2D;

namespace {

Shape2D Square(glm::vec2 center, float half) { return Shape2D::Box(center, { half, 0 }, { 0, half }); }

// The second half-axis is the first turned by a quarter, which keeps the box square at any angle.
// With half 0.5 at 45 degrees they are about (0.354, 0.354) and (-0.354, 0.354), so the corners
// lie on the axes 0.707 from the centre.
Shape2D Turned(glm::vec2 center, float half, float degrees)
{
    float radians = glm::radians(degrees);
    glm::vec2 x(std::cos(radians) * half, std::sin(radians) * half);
    return Shape2D::Box(center, x, { -x.y, x.x });
}

struct OverlapCase {
    const char* name;
    Shape2D a;
    Shape2D b;
    bool overlap;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead of
// the raw bytes of the struct.
void PrintTo(const OverlapCase& overlap, std::ostream* out) { *out << overlap.name; }

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> { };

// Overlap never depends on which shape comes first.
TEST_P(ShapeOverlap, IsStrictAndSymmetric)
{
    EXPECT_EQ(Shape2D::Overlap(GetParam().a, GetParam().b), GetParam().overlap);
    EXPECT_EQ(Shape2D::Overlap(GetParam().b, GetParam().a), GetParam().overlap);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeOverlap,
    ::testing::Values(OverlapCase { "BoxesApart", Square({ 0, 0 }, 0.5f), Square({ 2, 0 }, 0.5f), false },
        OverlapCase { "BoxesSharingAnEdge", Square({ 0, 0 }, 0.5f), Square({ 1, 0 }, 0.5f), false },
        OverlapCase { "BoxesSharingACorner", Square({ 0, 0 }, 0.5f), Square({ 1, 1 }, 0.5f), false },
        OverlapCase { "BoxesOverlappingALittle", Square({ 0, 0 }, 0.5f), Square({ 0.99f, 0 }, 0.5f), true },
        OverlapCase { "BoxInsideBox", Square({ 0, 0 }, 2), Square({ 0.5f, 0.5f }, 0.1f), true },
        OverlapCase { "FarFromTheOriginSharingAnEdge", Square({ 1000.5f, 200.5f }, 0.5f), Square({ 1001.5f, 200.5f }, 0.5f), false },
        OverlapCase { "DiamondBesideItsBoundsCorner", Turned({ 0, 0 }, 0.5f, 45), Square({ 0.8f, 0.8f }, 0.2f), false },
        OverlapCase { "DiamondTipIntoABox", Turned({ 0, 0 }, 0.5f, 45), Square({ 0.9f, 0 }, 0.25f), true },
        OverlapCase { "CirclesTouching", Shape2D::Circle({ 0, 0 }, 0.5f), Shape2D::Circle({ 1, 0 }, 0.5f), false },
        OverlapCase { "CirclesOverlapping", Shape2D::Circle({ 0, 0 }, 0.5f), Shape2D::Circle({ 0.7f, 0.7f }, 0.5f), true },
        OverlapCase { "CircleOnABoxEdge", Shape2D::Circle({ 0, 1 }, 0.5f), Square({ 0, 0 }, 0.5f), false },
        OverlapCase { "CircleNearABoxCorner", Shape2D::Circle({ 0.8f, 0.8f }, 0.4f), Square({ 0, 0 }, 0.5f), false },
        OverlapCase { "CircleIntoABoxCorner", Shape2D::Circle({ 0.75f, 0.75f }, 0.4f), Square({ 0, 0 }, 0.5f), true },
        OverlapCase { "CircleInsideABox", Shape2D::Circle({ 0.1f, 0 }, 0.1f), Square({ 0, 0 }, 3), true },
        OverlapCase { "CircleIntoATurnedBox", Shape2D::Circle({ 0.9f, 0 }, 0.25f), Turned({ 0, 0 }, 0.5f, 45), true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeBounds, EncloseTurnedBoxesAndCircles)
{
    Shape2D diamond = Turned({ 1, 1 }, 0.5f, 45);
    EXPECT_NEAR(diamond.bounds.max.x, 1 + std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(diamond.bounds.min.y, 1 - std::sqrt(0.5f), 1e-5f);
    Shape2D circle = Shape2D::Circle({ -2, 3 }, -0.5f); // a negative radius counts as its size
    EXPECT_EQ(circle.bounds.min, glm::vec2(-2.5f, 2.5f));
    EXPECT_EQ(circle.bounds.max, glm::vec2(-1.5f, 3.5f));
}

} // namespace
