/*
 * Checks the rectangle that follows from an element's anchors, pivot, anchored position and size
 * delta, and how it reacts when the parent is resized or replaced. A test builds a canvas, often
 * with a centred 400 x 200 parent, adds children, changes something and compares the result with
 * numbers worked out by hand. Anchored positions are measured from the anchor point and local
 * positions from the parent's pivot, so one place has two sets of coordinates.
 */
#include "UiTest.h"

#include "engine/ui/core/CanvasScaler.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class RectTransformTest : public UiTest { };

// The first five vectors are inputs and the last four what they must give. The size is the anchor
// span times the parent's size, plus sizeDelta: stretched down the left, x is 0 * 400 + 60 = 60
// and y is 1 * 200 - 40 = 160.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    glm::vec2 sizeDelta;
    // Expected, in a 400 x 200 parent whose pivot is its centre.
    glm::vec2 size;
    // The pivot's place seen from the parent's centre. The top left anchor lies at (-200, 100), so
    // an anchored position of (10, -20) gives (-190, 80).
    glm::vec2 localPosition;
    // The lower left corner measured from the lower left anchor: anchoredPosition - pivot *
    // sizeDelta. A sizeDelta of (-20, -10) with a centred pivot gives (10, 5).
    glm::vec2 offsetMin;
    glm::vec2 offsetMax;
};

const LayoutCase LAYOUT_CASES[] = {
    { "centre point", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 100, 50 }, { 100, 50 }, { 0, 0 }, { -50, -25 },
        { 50, 25 } },
    { "moved from centre", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 30, -10 }, { 100, 50 }, { 100, 50 }, { 30, -10 }, { -20, -35 },
        { 80, 15 } },
    { "top left corner, top left pivot", { 0, 1 }, { 0, 1 }, { 0, 1 }, { 10, -20 }, { 100, 50 }, { 100, 50 }, { -190, 80 }, { 10, -70 },
        { 110, -20 } },
    { "bottom right, bottom right pivot", { 1, 0 }, { 1, 0 }, { 1, 0 }, { -5, 5 }, { 40, 40 }, { 40, 40 }, { 195, -95 }, { -45, 5 },
        { -5, 45 } },
    { "full stretch with margins", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { -20, -10 }, { 380, 190 }, { 0, 0 }, { 10, 5 },
        { -10, -5 } },
    { "stretched across the top", { 0, 1 }, { 1, 1 }, { 0.5f, 1 }, { 0, -5 }, { 0, 30 }, { 400, 30 }, { 0, 95 }, { 0, -35 }, { 0, -5 } },
    { "stretched down the left, pivot left", { 0, 0 }, { 0, 1 }, { 0, 0.5f }, { 8, 0 }, { 60, -40 }, { 60, 160 }, { -192, 0 }, { 8, 20 },
        { 68, -20 } },
    { "anchored to the middle band", { 0.25f, 0.25f }, { 0.75f, 0.75f }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 }, { 200, 100 }, { 0, 0 },
        { 0, 0 }, { 0, 0 } },
};

TEST_F(RectTransformTest, LayoutFollowsAnchorsPivotAndSize)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& parent
        = MakeElement(canvas.transform(), "Parent", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 400, 200 });
    for (const LayoutCase& test : LAYOUT_CASES) {
        RectTransform& element
            = MakeElement(parent.transform(), test.name, test.anchorMin, test.anchorMax, test.pivot, test.anchoredPosition, test.sizeDelta);
        Rect rect = element.rect();
        ExpectNear(rect.size(), test.size, std::string(test.name) + ": size");
        // The rectangle is relative to the pivot, so pivot (0, 1) with size 100 x 50 puts its
        // origin at (0, -50).
        ExpectNear(rect.position(), -test.pivot * test.size, std::string(test.name) + ": rect origin");
        ExpectNear(glm::vec2(element.transform().localPosition()), test.localPosition, std::string(test.name) + ": local position");
        ExpectNear(element.offsetMin(), test.offsetMin, std::string(test.name) + ": offset min");
        ExpectNear(element.offsetMax(), test.offsetMax, std::string(test.name) + ": offset max");
    }
}

TEST_F(RectTransformTest, ParentResizeMovesAndStretchesChildren)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& parent
        = MakeElement(canvas.transform(), "Parent", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 400, 200 });
    RectTransform& corner = MakeElement(parent.transform(), "Corner", { 1, 1 }, { 1, 1 }, { 1, 1 }, { 0, 0 }, { 10, 10 });
    RectTransform& band = MakeElement(parent.transform(), "Band", { 0, 0 }, { 1, 0 }, { 0.5f, 0 }, { 0, 0 }, { 0, 20 });
    RectTransform& inBand = MakeElement(band.transform(), "InBand", { 1, 0.5f }, { 1, 0.5f }, { 1, 0.5f }, { 0, 0 }, { 5, 5 });
    // Read before the resize. No setter of the band is called after this, so a different number
    // shows that the parent's change reached the child.
    std::uint64_t bandVersion = band.RectVersion();

    parent.SetSizeDelta({ 600, 300 });

    ExpectNear(glm::vec2(corner.transform().localPosition()), { 300, 150 }, "corner follows the top right");
    EXPECT_NEAR(band.rect().width, 600, 1e-3f);
    EXPECT_NE(band.RectVersion(), bandVersion);
    // The band is now 600 wide with its pivot at the bottom centre, so its right edge is at x =
    // 300 and half its height of 20 is y = 10.
    ExpectNear(glm::vec2(inBand.transform().localPosition()), { 300, 10 }, "grandchild follows its stretched parent");
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsKeepsTheAnchors)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& parent
        = MakeElement(canvas.transform(), "Parent", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 400, 200 });
    RectTransform& element = MakeElement(parent.transform(), "Child", { 0.25f, 0 }, { 0.75f, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 });
    // The anchors already span 200 units on both axes, half of 400 and the whole of 200. The
    // requested sizes therefore leave 150 - 200 = -50 and 80 - 200 = -120 for sizeDelta.
    element.SetSizeWithCurrentAnchors(Axis::Horizontal, 150);
    element.SetSizeWithCurrentAnchors(Axis::Vertical, 80);
    ExpectNear(element.rect().size(), { 150, 80 }, "size");
    ExpectNear(element.anchorMin(), { 0.25f, 0 }, "anchor min");
    ExpectNear(element.anchorMax(), { 0.75f, 1 }, "anchor max");
    ExpectNear(element.sizeDelta(), { -50, -120 }, "size delta takes the difference");
}

TEST_F(RectTransformTest, InsetFromParentEdges)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& parent
        = MakeElement(canvas.transform(), "Parent", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 400, 200 });
    struct Case {
        Edge edge;
        float inset;
        float size;
        Axis axis;
        float expectedMin; // the element's lower edge along the axis, in parent space
    };
    // The parent reaches from -200 to 200 in x and -100 to 100 in y. From the far edges both inset
    // and size come off: 200 - 10 - 50 = 140 and 100 - 5 - 20 = 75.
    const Case cases[] = {
        { Edge::Left, 10, 50, Axis::Horizontal, -190 },
        { Edge::Right, 10, 50, Axis::Horizontal, 140 },
        { Edge::Bottom, 5, 20, Axis::Vertical, -95 },
        { Edge::Top, 5, 20, Axis::Vertical, 75 },
    };
    for (const Case& test : cases) {
        RectTransform& element = MakeElement(parent.transform(), "Inset");
        element.SetInsetAndSizeFromParentEdge(test.edge, test.inset, test.size);
        int axis = static_cast<int>(test.axis);
        // The local position is the pivot's and rect().min() is measured from the pivot, so their
        // sum is the lower edge whatever pivot the element has.
        float lower = element.transform().localPosition()[axis] + element.rect().min()[axis];
        EXPECT_NEAR(lower, test.expectedMin, 1e-3f) << "edge " << static_cast<int>(test.edge);
        EXPECT_NEAR(element.rect().size()[axis], test.size, 1e-3f);
    }
}

TEST_F(RectTransformTest, DirectPositionWritesMoveTheAnchoredPosition)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& parent
        = MakeElement(canvas.transform(), "Parent", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 400, 200 });
    RectTransform& element = MakeElement(parent.transform(), "Child", { 0, 0 }, { 0, 0 }, { 0.5f, 0.5f }, { 20, 20 }, { 10, 10 });
    // The child is anchored to the parent's lower left corner at (-200, -100), so this place is
    // (50, 40) from it. Once the parent shrinks to 200 x 100 that corner is (-100, -50), and the
    // same offset lands on (-50, -10).
    element.transform().SetLocalPosition({ -150, -60, 3 });
    ExpectNear(element.anchoredPosition(), { 50, 40 }, "anchored position from the new local position");
    EXPECT_FLOAT_EQ(element.anchoredPosition3D().z, 3);

    // The written position survives a later parent resize as an anchored position.
    parent.SetSizeDelta({ 200, 100 });
    ExpectNear(glm::vec2(element.transform().localPosition()), { -50, -10 }, "moved with its anchor");
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPoseOrTheLayout)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& left
        = MakeElement(canvas.transform(), "Left", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { -200, 0 }, { 100, 100 });
    RectTransform& right
        = MakeElement(canvas.transform(), "Right", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 200, 0 }, { 100, 100 });
    RectTransform& child = MakeElement(left.transform(), "Child", { 0, 0 }, { 0, 0 }, { 0.5f, 0.5f }, { 10, 10 }, { 20, 20 });
    UpdateUi();
    glm::vec3 world = child.transform().position();

    // The child's pivot is at x = -200 - 50 + 10 = -240 from the canvas centre. Its anchor corner
    // in the new parent is at 200 - 50 = 150, so staying in place takes an anchored x of -390.
    child.SetParent(&right.transform(), true);
    EXPECT_NEAR(glm::distance(child.transform().position(), world), 0, 1e-3f);
    ExpectNear(child.anchoredPosition(), { -390, 10 }, "re-derived in the new parent");

    // Here the anchored position stays and the world place gives way. The two parents stand 400
    // apart, so the child ends 400 left of where it began.
    child.SetParent(&left.transform(), false);
    ExpectNear(child.anchoredPosition(), { -390, 10 }, "layout kept");
    EXPECT_NEAR(child.transform().position().x, world.x - 400, 1e-3f);

    // Moving through Transform directly behaves the same way.
    child.transform().SetParent(&right.transform(), false);
    ExpectNear(child.anchoredPosition(), { -390, 10 }, "layout kept through Transform");
    child.transform().SetParent(&left.transform(), true);
    EXPECT_NEAR(child.transform().position().x, world.x, 1e-3f);
    ExpectNear(child.anchoredPosition(), { -390 + 400, 10 }, "world kept through Transform");
}

TEST_F(RectTransformTest, WorldCornersOfANestedScaledCanvas)
{
    Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({ 400, 300 }); // 800 x 600 screen: factor 2
    RectTransform& panel = MakeElement(canvas.transform(), "Panel", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { -40, -40 });
    // In reference units the panel's bottom right corner is (380, 20) and the button's is (370,
    // 30). Doubled, that is (740, 60) in pixels, and the button's size becomes 100 x 40.
    RectTransform& button = MakeElement(panel.transform(), "Button", { 1, 0 }, { 1, 0 }, { 1, 0 }, { -10, 10 }, { 50, 20 });
    UpdateUi();

    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);
    ExpectNear(canvas.rectTransform().rect().size(), { 400, 300 }, "canvas in reference units");
    auto corners = button.GetWorldCorners();
    // In screen pixels: the panel is inset 20 reference units, the button 10 more from its bottom right.
    ExpectNear(glm::vec2(corners[0]), { 800 - 40 - 20 - 100, 40 + 20 }, "bottom left");
    ExpectNear(glm::vec2(corners[2]), { 800 - 40 - 20, 40 + 20 + 40 }, "top right");
}

TEST_F(RectTransformTest, PivotChangeKeepsTheAnchoredPosition)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& element
        = MakeElement(canvas.transform(), "Element", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 10, 10 }, { 100, 40 });
    // The pivot stays at (10, 10) from the anchor, so the rectangle itself shifts: its lower left
    // corner goes from (-40, -10) to (10, 10), seen from the canvas centre.
    element.SetPivot({ 0, 0 });
    ExpectNear(element.anchoredPosition(), { 10, 10 }, "anchored position");
    ExpectNear(element.rect().position(), { 0, 0 }, "the rectangle now starts at the pivot");
}

} // namespace
