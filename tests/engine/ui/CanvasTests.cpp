/*
 * Tests how canvases are sized, faded and ordered, without looking at the meshes made from them.
 * Scaler and canvas tests set a screen size and compare scale factors and world corners. Group
 * tests stack CanvasGroup components on nested elements and ask for the combined alpha,
 * interaction and raycast blocking. The draw list tests run a UI update first, since the lists and
 * the depths of graphics are read as that update left them.
 */
#include "UiTest.h"

#include "engine/render/Camera.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/SafeArea.h"
#include "engine/ui/widgets/Image.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

class CanvasTest : public UiTest { };

TEST_F(CanvasTest, ScalerFactorsByMode)
{
    // One scaler setup with the factor expected for it.
    struct Case {
        const char* name;
        ScaleMode mode;
        ScreenMatchMode match;
        float matchWidthOrHeight;
        glm::vec2 screen;
        float expected;
    };
    // With a reference of 800 by 600, the 1600 by 900 screen gives 1600 / 800 = 2 across and 900 /
    // 600 = 1.5 up. Matching picks one of them or a value between, Expand takes the smaller so
    // that nothing of the reference is cut off, and Shrink takes the larger.
    const Case cases[] = {
        { "constant pixel size", ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, { 1600, 900 }, 1 },
        { "match width", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, { 1600, 900 }, 2 },
        { "match height", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, { 1600, 900 }, 1.5f },
        // Halfway in log space: sqrt(2 * 1.5).
        { "match halfway", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, { 1600, 900 }, 1.7320508f },
        { "expand keeps the reference visible", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, { 1600, 900 }, 1.5f },
        { "shrink covers the screen", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, { 1600, 900 }, 2 },
        { "physical size at 192 dpi", ScaleMode::ConstantPhysicalSize, ScreenMatchMode::MatchWidthOrHeight, 0, { 800, 600 }, 2 },
    };
    GameObject& object = GameObject::Create("Scaler");
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({ 800, 600 });
    for (const Case& test : cases) {
        // One scaler serves all rows, so each row sets every option; otherwise a row would inherit
        // the settings of the one before.
        scaler.SetUiScaleMode(test.mode);
        scaler.SetScreenMatchMode(test.match);
        scaler.SetMatchWidthOrHeight(test.matchWidthOrHeight);
        // All rows get 192 dpi, but only the physical size mode may react to it: constant pixel
        // size still gives 1.
        EXPECT_NEAR(scaler.ComputeScaleFactor(test.screen, 192), test.expected, 1e-4f) << test.name;
    }
}

TEST_F(CanvasTest, OverlayCanvasCoversTheScreenAndFollowsResizes)
{
    Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({ 400, 300 });
    UpdateUi();
    // Corner 0 is the bottom left and corner 2 the top right. World units of an overlay are screen
    // pixels, so the corners read 0 and 800 by 600 although the scaler makes the canvas 400 by 300
    // in its own units.
    auto corners = canvas.rectTransform().GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-3f);
    EXPECT_NEAR(corners[2].x, 800, 1e-3f);
    EXPECT_NEAR(corners[2].y, 600, 1e-3f);

    Screen::SetSize(1200, 600);
    UpdateUi();
    // Matched on width: 1200 / 400.
    EXPECT_NEAR(canvas.scaleFactor(), 3, 1e-4f);
    // The canvas's own height is the screen's divided by the factor, 600 / 3, while its world
    // corner is still in pixels.
    EXPECT_NEAR(canvas.rectTransform().rect().height, 200, 1e-3f);
    EXPECT_NEAR(canvas.rectTransform().GetWorldCorners()[2].x, 1200, 1e-3f);
}

TEST_F(CanvasTest, CameraCanvasFillsTheCameraView)
{
    GameObject& cameraObject = GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    // Away from the origin, so a canvas that does not follow its camera would miss the screen's
    // corners.
    cameraObject.transform().SetPosition({ 5, 2, -10 });
    Canvas& canvas = MakeCanvas();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(Ref<Camera>(camera));
    canvas.SetPlaneDistance(10);
    RectTransform& corner = MakeElement(canvas.transform(), "Corner", { 1, 1 }, { 1, 1 }, { 1, 1 }, { 0, 0 }, { 10, 10 });
    UpdateUi();

    // The canvas's top-right corner is the screen's top-right corner.
    glm::vec3 screen = camera.WorldToScreenPoint(corner.GetWorldCorners()[2]);
    EXPECT_NEAR(screen.x, 800, 0.05f);
    EXPECT_NEAR(screen.y, 600, 0.05f);
    // The depth of the point is its distance in front of the camera, which is the plane distance
    // set above.
    EXPECT_NEAR(screen.z, 10, 1e-3f);
    glm::vec2 local;
    // The point is five pixels in from the top right corner of the screen, and the element of size
    // 10 sits in that corner. With its pivot there, its own coordinates run from -10 to 0.
    ASSERT_TRUE(canvas.ScreenPointToLocal(corner, { 795, 595 }, local));
    EXPECT_TRUE(corner.rect().Contains(local));
}

TEST_F(CanvasTest, SafeAreaDefaultsToTheWholeScreen)
{
    Rect area = SafeArea::Get();
    EXPECT_EQ(area, Rect(0, 0, 800, 600));
    // Leaves out 40 pixels at the bottom and 40 at the top, as 40 + 520 = 560 of 600.
    SafeArea::Set(Rect(0, 40, 800, 520));
    EXPECT_EQ(SafeArea::Get().y, 40);
    // The area is shared by the whole program, so the reset also keeps the narrowed one from
    // reaching later tests.
    SafeArea::Reset();
    EXPECT_EQ(SafeArea::Get().height, 600);
}

class CanvasGroupTest : public UiTest { };

// The leaf has no group of its own, so its alpha comes wholly from the three above it. The walk
// goes up from the leaf and ends after a group that ignores its parents, whose own alpha still
// counts.
TEST_F(CanvasGroupTest, AlphaMultipliesDownToAGroupThatIgnoresItsParents)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& outer = MakeElement(canvas.transform(), "Outer");
    RectTransform& middle = MakeElement(outer.transform(), "Middle");
    RectTransform& inner = MakeElement(middle.transform(), "Inner");
    RectTransform& leaf = MakeElement(inner.transform(), "Leaf");
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto& middleGroup = middle.gameObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    middleGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.8f);

    struct Case {
        const char* name;
        bool innerIgnoresParents;
        bool middleEnabled;
        float expected;
    };
    // The products are 0.5 * 0.5 * 0.8 = 0.2 with all groups, 0.5 * 0.8 = 0.4 without the middle
    // one, and 0.8 when the inner group stands alone.
    const Case cases[] = {
        { "all multiply", false, true, 0.2f },
        { "a disabled group does nothing", false, false, 0.4f },
        { "ignoring parents stops the product", true, true, 0.8f },
    };
    for (const Case& test : cases) {
        innerGroup.SetIgnoreParentGroups(test.innerIgnoresParents);
        middleGroup.SetEnabled(test.middleEnabled);
        EXPECT_NEAR(CanvasGroup::EffectiveAlpha(leaf.gameObject()), test.expected, 1e-5f) << test.name;
    }

    // The draw list carries the same alpha.
    innerGroup.SetIgnoreParentGroups(false);
    // The last row left the inner group ignoring its parents, so without putting the settings back
    // the list would carry 0.8 instead of 0.2.
    middleGroup.SetEnabled(true);
    auto& image = leaf.gameObject().AddComponent<ui::Image>();
    UpdateUi();
    const auto& lists = UISystem::Instance().DrawLists();
    ASSERT_EQ(lists.size(), 1u);
    // Only the leaf has a graphic; elements with nothing but a group add no item.
    ASSERT_EQ(lists[0].items.size(), 1u);
    EXPECT_EQ(lists[0].items[0].graphic.Get(), &image);
    EXPECT_NEAR(lists[0].items[0].alpha, 0.2f, 1e-5f);
}

// Unlike alpha, these are yes or no: a single group that says no wins, unless a group below it
// ignores its parents.
TEST_F(CanvasGroupTest, InteractionAndBlockingAreSwitchedOffByAnyGroupAbove)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& outer = MakeElement(canvas.transform(), "Outer");
    RectTransform& inner = MakeElement(outer.transform(), "Inner");
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    struct Case {
        bool outerInteractable;
        bool innerInteractable;
        bool innerIgnores;
        bool expected;
    };
    // The third row shows that the inner element's own group counts too. The last differs from the
    // second only in ignoring parents, which keeps the outer group's refusal from reaching it.
    const Case cases[] = {
        { true, true, false, true },
        { false, true, false, false },
        { true, false, false, false },
        { false, true, true, true },
    };
    for (const Case& test : cases) {
        outerGroup.SetInteractable(test.outerInteractable);
        innerGroup.SetInteractable(test.innerInteractable);
        innerGroup.SetIgnoreParentGroups(test.innerIgnores);
        // Raycast blocking gets the same values as interaction, so one expected result serves both
        // queries.
        outerGroup.SetBlocksRaycasts(test.outerInteractable);
        innerGroup.SetBlocksRaycasts(test.innerInteractable);
        EXPECT_EQ(CanvasGroup::AllowsInteraction(inner.gameObject()), test.expected);
        EXPECT_EQ(CanvasGroup::BlocksRaycastsAt(inner.gameObject()), test.expected);
    }
}

TEST_F(CanvasGroupTest, AlphaIsClampedToTheUnitRange)
{
    GameObject& object = GameObject::Create("Group");
    auto& group = object.AddComponent<CanvasGroup>();
    // Values outside 0 to 1 are moved to the nearer end and not refused.
    group.SetAlpha(1.5f);
    EXPECT_EQ(group.alpha(), 1);
    group.SetAlpha(-1);
    EXPECT_EQ(group.alpha(), 0);
}

TEST_F(CanvasTest, DrawListsFollowHierarchyAndSortingOrder)
{
    Canvas& back = MakeCanvas("Back");
    Canvas& front = MakeCanvas("Front");
    front.SetSortingOrder(5);
    back.SetSortingOrder(1);
    RectTransform& first = MakeElement(front.transform(), "First");
    RectTransform& second = MakeElement(front.transform(), "Second");
    // Made after Second but placed under First, so the check below tells hierarchy order from the
    // order of creation.
    RectTransform& child = MakeElement(first.transform(), "Child");
    auto& a = first.gameObject().AddComponent<ui::Image>();
    auto& b = second.gameObject().AddComponent<ui::Image>();
    auto& c = child.gameObject().AddComponent<ui::Image>();
    auto& behind = MakeElement(back.transform(), "Behind").gameObject().AddComponent<ui::Image>();
    UpdateUi();
    const auto& lists = UISystem::Instance().DrawLists();
    ASSERT_EQ(lists.size(), 2u);
    // The lower sorting order comes first in the lists and so is drawn behind.
    EXPECT_EQ(lists[0].canvas.Get(), &back);
    EXPECT_EQ(lists[0].items[0].graphic.Get(), &behind);
    ASSERT_EQ(lists[1].items.size(), 3u);
    EXPECT_EQ(lists[1].items[0].graphic.Get(), &a);
    EXPECT_EQ(lists[1].items[1].graphic.Get(), &c); // children draw over their parent, before later siblings
    EXPECT_EQ(lists[1].items[2].graphic.Get(), &b);
    // Depth grows along the draw order, so graphics can be compared by it without searching the
    // list.
    EXPECT_LT(a.depth(), c.depth());
    EXPECT_LT(c.depth(), b.depth());
}

// Canvases under world and camera roots draw before those under overlay roots, each part by sorting
// order, and lists of one order keep the hierarchy's order (roots as registered, each root's subtree
// depth first). Nested canvases that override the sorting make lists of their own and sort by their
// own order, but on the side of their root's render mode, however deep they sit.
TEST_F(CanvasTest, DrawListOrderPutsOverlayRootsLastAndKeepsTiesInHierarchyOrder)
{
    // A nested canvas with its own list, `depth` elements below `parent`.
    const auto nested = [this](Transform& parent, const std::string& name, int order, int depth) -> Canvas& {
        // Puts plain elements between parent and canvas, so an order that looked only at direct
        // children would miss the deeper ones.
        Transform* at = &parent;
        for (int level = 0; level < depth; ++level)
            at = &MakeElement(*at, name + "Holder" + std::to_string(level)).transform();
        auto& canvas = MakeElement(*at, name).gameObject().AddComponent<Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(order);
        return canvas;
    };
    // Overlay and other roots are made in turn, so the order of creation alone cannot give the
    // expected result.
    Canvas& firstOverlay = MakeCanvas("FirstOverlay");
    Canvas& world = MakeCanvas("World");
    world.SetRenderMode(RenderMode::WorldSpace);
    world.SetSortingOrder(10);
    Canvas& secondOverlay = MakeCanvas("SecondOverlay");
    Canvas& camera = MakeCanvas("Camera");
    camera.SetRenderMode(RenderMode::ScreenSpaceCamera);
    camera.SetSortingOrder(-3);

    Canvas& high = nested(firstOverlay.transform(), "High", 3, 1);
    // Sorts by its own -1 and not below its parent's 3, so it must come before the canvas it sits
    // in.
    Canvas& deepBelow = nested(high.transform(), "DeepBelow", -1, 4);
    Canvas& tie = nested(firstOverlay.transform(), "Tie", 0, 0);
    Canvas& inWorld = nested(world.transform(), "InWorld", -5, 2);
    // Without an override a nested canvas draws in its parent's list.
    MakeElement(world.transform(), "Plain").gameObject().AddComponent<Canvas>().SetSortingOrder(-100);
    Canvas& inCamera = nested(camera.transform(), "InCamera", 50, 3);
    // Gives each canvas that should have a list of its own one graphic to draw.
    for (Canvas* canvas : { &firstOverlay, &world, &secondOverlay, &camera, &high, &deepBelow, &tie, &inWorld, &inCamera })
        MakeElement(canvas->transform(), canvas->gameObject().Name() + "Image").gameObject().AddComponent<ui::Image>();

    UpdateUi();
    std::vector<std::string> order;
    for (const CanvasDrawList& list : UISystem::Instance().DrawLists())
        order.push_back(list.canvas->gameObject().Name());
    // World and camera roots come first with -5, -3, 10 and 50, so InCamera's 50 still precedes
    // DeepBelow's -1. The overlay side follows with -1, three times 0, and 3. Among the zeros, Tie
    // comes right after FirstOverlay because it lies in that root's subtree, and SecondOverlay is
    // a later root.
    EXPECT_EQ(order,
        (std::vector<std::string> {
            "InWorld", "Camera", "World", "InCamera", "DeepBelow", "FirstOverlay", "Tie", "SecondOverlay", "High" }));
}

} // namespace
