/*
 * Exercises the helpers that work on scene objects, transforms, animator speed and user interface
 * rectangles. Tests that need live objects use the runtime fixture, build a small hierarchy, call
 * a helper and read the result back from the engine components. Several depend on when destruction
 * takes effect: some helpers act at once, while others leave the object in place until a frame has
 * run. The two tests of pure rectangle arithmetic need no runtime.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/extensions/SceneObjectExtensions.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/time/AnimatorTimeManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/ui/AbstractRectTransform.h"
#include "foundation/ui/RectTransformExtension.h"
#include "foundation/ui/RectUtils.h"
#include "foundation/ui/RektTransformMinMax.h"
#include "tests/support/RuntimeTest.h"

namespace {

using engine::GameObject;
using Rekt = RektTransform::RectTransformExtension;

class ExtensionTest : public RuntimeTest { };

TEST_F(ExtensionTest, PartialSettersKeepTheOtherAxes)
{
    auto& object = GameObject::Create("Moved");
    object.transform().SetLocalPosition({ 1, 2, 3 });
    // An empty argument means that the axis keeps its value, which differs from passing 0.
    TransformExtensions::SetLocalPosition(object.transform(), {}, 9.f, {});
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(1, 9, 3));
    // The object has no parent, so its world and local positions coincide and the result can be
    // read from the local one.
    TransformExtensions::SetPosition(object.transform(), 5.f, {}, {}, true);
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(5, 9, 3));
    TransformExtensions::SetScale(object.transform(), {}, {}, 4.f);
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1, 1, 4));
    TransformExtensions::ResetLocalTransforms(object.transform());
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1));
}

TEST_F(ExtensionTest, DestroyChildrenCanSpareInactiveOnesAndWaitsForTheFrameEnd)
{
    auto& parent = GameObject::Create("Parent");
    GameObject::Create("Active", parent.transform());
    GameObject::Create("Inactive", parent.transform()).SetActive(false);
    // The false argument spares inactive children. Destruction is deferred, so both children are
    // still counted until the frame ends; code that counts children right after this call sees the
    // old number.
    TransformExtensions::DestroyChildren(parent.transform(), false);
    EXPECT_EQ(parent.transform().childCount(), 2);
    Frame();
    ASSERT_EQ(parent.transform().childCount(), 1);
    EXPECT_EQ(parent.transform().GetChild(0).gameObject().Name(), "Inactive");
}

TEST_F(ExtensionTest, LayersReachGrandchildrenAndChildrenOnlySparesTheRoot)
{
    auto& root = GameObject::Create("Root");
    auto& child = GameObject::Create("Child", root.transform());
    auto& grandchild = GameObject::Create("Grandchild", child.transform());
    // Starts below the given object, so the root stays on layer 0 while the grandchild moves to
    // layer 22.
    SceneObjectExtensions::SetChildrenLayer(root, Layers::Poop);
    EXPECT_EQ(root.layer(), 0);
    EXPECT_EQ(grandchild.layer(), 22);
    // Unlike the call above, this one includes the object it is given.
    TransformExtensions::SetLayerRecursively(root.transform(), Layers::Device);
    EXPECT_EQ(root.layer(), 14);
    EXPECT_EQ(grandchild.layer(), 14);
}

TEST_F(ExtensionTest, ChildrenWithTagSkipTheObjectAndInactiveBranches)
{
    auto& root = GameObject::Create("Root");
    root.SetTag("EditorOnly");
    auto& tagged = GameObject::Create("Tagged", root.transform());
    tagged.SetTag("EditorOnly");
    auto& hidden = GameObject::Create("Hidden", root.transform());
    hidden.SetTag("EditorOnly");
    hidden.SetActive(false);
    // Three objects carry the tag, but the root is the starting point and the hidden one is
    // inactive, which leaves one match.
    auto found = SceneObjectExtensions::GetChildrenWithTag(root, Tags::EditorOnly);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &tagged);

    engine::LogCapture log;
    SceneObjectExtensions::DestroyAllEditorOnlyChildren(root);
    // No frame has run, so this removal is immediate, unlike that of DestroyChildren. The child
    // that remains is the inactive one, which the search passes over.
    EXPECT_EQ(root.transform().childCount(), 1);
    // The whole message is compared, including its \r\n line breaks, the names and the final
    // count.
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Info, "[SceneObjectExtensions] Destroying all EditorOnlyChildren of Root:\r\nTagged\r\n-------\r\nCOUNT: 1"));
}

TEST_F(ExtensionTest, AnimatorSpeedFollowsTheLayersAndClampsItsOwn)
{
    auto& object = GameObject::Create("Animated");
    auto& animator = object.AddComponent<engine::Animator>();
    // The animator has to be there first, because the helper looks for it as soon as it is added.
    auto& helper = object.AddComponent<AnimatorTimeManager>();
    // The helper's own speed is capped at 1, so 3 is stored as 1.
    helper.SetSpeed(3.f);
    EXPECT_EQ(helper.Speed(), 1.f);
    helper.SetSpeed(0.5f);
    TimeManager::SetGlobalSpeed(0.5f);
    // The speeds multiply: 0.5 of its own times 0.5 global gives 0.25.
    EXPECT_FLOAT_EQ(animator.speed(), 0.25f);
    helper.SetIgnoreGlobalTime(true);
    helper.SetLayerSpeed(2.f);
    // The global 0.5 now drops out, leaving 0.5 * 2 = 1. The layer speed may exceed 1; the cap
    // applies to the helper's own speed.
    EXPECT_FLOAT_EQ(animator.speed(), 1.f);
}

TEST_F(ExtensionTest, AnimatorHelperWithoutAnimatorRemovesItself)
{
    auto& object = GameObject::Create("NoAnimator");
    engine::LogCapture log;
    object.AddComponent<AnimatorTimeManager>();
    // The error is logged during AddComponent, but the component itself is gone only after the
    // next frame.
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error, "AnimatorTimeManager needs Animator component"));
    Frame();
    EXPECT_EQ(object.GetComponent<AnimatorTimeManager>(), nullptr);
}

TEST(RektTransformMinMax, ClampsEveryComponent)
{
    // The arguments run min x, min y, max x, max y. Here -1 is raised to 0 and 2 is lowered to 1,
    // while values already in range stay.
    RektTransform::MinMax anchors(-1.f, 0.5f, 2.f, 1.f);
    EXPECT_EQ(anchors.min, glm::vec2(0.f, 0.5f));
    EXPECT_EQ(anchors.max, glm::vec2(1.f, 1.f));
}

TEST_F(ExtensionTest, EdgeHelpersUnderAParent)
{
    auto& parent = GameObject::Create("Parent");
    auto& parentRect = parent.AddComponent<engine::ui::RectTransform>();
    parentRect.SetSizeDelta({ 200, 100 });
    auto& child = GameObject::Create("Child", parent.transform());
    auto& rect = child.AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners with no size delta make the child exactly as large as its
    // parent, 200 by 100, so every inset below is measured from the parent's edge.
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetSizeDelta({ 0, 0 });

    Rekt::Bottom(rect, 10.f);
    // The half-height terms cancel for an anchor at 0: -50 + 50 + 10 = 10.
    EXPECT_FLOAT_EQ(rect.offsetMin().y, -50.f + -50.f * (2.f * 0.f - 1.f) + 10.f);
    Rekt::Top(rect, 10.f);
    // The anchor is at 1 and the inset points inwards, hence 50 - 50 - 10 = -10.
    EXPECT_FLOAT_EQ(rect.offsetMax().y, 50.f - 50.f * (2.f * 1.f - 1.f) - 10.f);
    Rekt::Right(rect, 4.f);
    EXPECT_FLOAT_EQ(rect.offsetMax().x, -4.f);
    // Setting the top must leave the bottom inset alone, so both 10s come off the parent's 100.
    EXPECT_FLOAT_EQ(Rekt::GetHeight(rect), 100.f - 20.f);
    // Distances become fractions of the parent's size: 50 / 200 and 25 / 100.
    EXPECT_EQ(Rekt::ParentToAnchorSpace(rect, 50.f, 25.f), glm::vec2(0.25f, 0.25f));
}

TEST_F(ExtensionTest, AnchorSpaceUnderAParentWithoutSizeIsZero)
{
    auto& parent = GameObject::Create("Flat");
    parent.AddComponent<engine::ui::RectTransform>().SetSizeDelta({ 0, 40 });
    auto& rect = GameObject::Create("Child", parent.transform()).AddComponent<engine::ui::RectTransform>();
    // A parent width of 0 would mean dividing by zero, so x becomes 0. The axes are handled
    // separately, and y is still 20 / 40.
    EXPECT_EQ(Rekt::ParentToAnchorSpace(rect, 30.f, 20.f), glm::vec2(0.f, 0.5f));
}

// Adds nothing to its base, whose rectTransform() is what gets tested.
class TextViewProbe : public AbstractRectTransform { };

TEST_F(ExtensionTest, AbstractRectTransformAddsARectangleWhenMissing)
{
    auto& object = GameObject::Create("Text");
    auto& view = object.AddComponent<TextViewProbe>();
    // Adding the view creates no rectangle yet. The first rectTransform() call does, and later
    // calls return that same component.
    EXPECT_EQ(object.GetComponent<engine::ui::RectTransform>(), nullptr);
    engine::ui::RectTransform& rect = view.rectTransform();
    EXPECT_EQ(object.GetComponent<engine::ui::RectTransform>(), &rect);
    EXPECT_EQ(&view.rectTransform(), &rect);
}

TEST(RectUtils, DividesAndNormalises)
{
    // Four parts have three gaps of 4 between them, so each is (100 - 12) / 4 = 22 wide. The last
    // one starts at 3 * (22 + 4) = 78.
    auto parts = Brackle::RectUtils::HorizontalDivide({ 0, 0, 100, 10 }, 4, 4.f);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_FLOAT_EQ(parts[0].width, 22.f);
    EXPECT_FLOAT_EQ(parts[3].x, 78.f);
    engine::LogCapture log;
    // A zero size can't be divided by, so the call logs one error and returns a rectangle of width
    // 0.
    auto empty = Brackle::RectUtils::NormalizeRect({ 0, 0, 10, 10 }, 0, 10);
    EXPECT_EQ(empty.width, 0.f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

} // namespace
