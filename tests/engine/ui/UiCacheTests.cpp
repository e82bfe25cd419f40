// What the UI keeps between frames (component summaries, the system look-up, the canvas placement and
// the batch buffers) must follow every change: a tree changed after a frame has to lay out and draw
// exactly as the same tree built with the change from the start.
#include "UiTest.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/core/CanvasBatch.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/core/ComponentSummary.h"
#include "engine/ui/core/RectMask2D.h"
#include "engine/ui/core/UILayerRenderer.h"
#include "engine/ui/effects/Outline.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

// The objects of the test tree that changes are made to.
struct Tree {
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* column = nullptr; // a vertical group of A, B (with a layout element) and C
    RectTransform* a = nullptr;
    RectTransform* b = nullptr;
    RectTransform* c = nullptr;
    RectTransform* side = nullptr; // a plain element with two children, laid out by nothing
    GameObject* plain = nullptr;   // an object without a RectTransform above a stretched child
    GameObject* holder = nullptr;  // a RectTransform of no size with a canvas group, above a panel
};

// One edit to the test tree and the name it is traced under. The edit reaches objects only through
// the Tree it is handed, because the same edit is applied to two trees built in different
// runtimes.
struct Change {
    const char* what;
    std::function<void(Tree&)> apply;
};

// Puts a plainly coloured image on the element's object and returns it. The object owns the image,
// so the reference holds only while the component is there.
ui::Image& Panel(RectTransform& element, glm::vec4 color)
{
    auto& image = element.gameObject().AddComponent<ui::Image>();
    image.SetColor(color);
    return image;
}

class UiCacheTest : public UiTest {
protected:
    // Makes the same hierarchy in the same order on each call, which lets two snapshots be
    // compared as text. The pointers in the returned Tree are not owning: they dangle once the
    // runtime restarts, or once the object or component behind them is destroyed.
    Tree Build()
    {
        Tree tree;
        tree.canvas = &MakeCanvas("HUD");
        tree.scaler = &tree.canvas->gameObject().AddComponent<CanvasScaler>();
        tree.scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        // On an 800 by 600 screen both axes give the same ratio, 800 / 640 = 600 / 480 = 1.25, so
        // it doesn't matter here which axis the scaler goes by.
        tree.scaler->SetReferenceResolution({ 640, 480 });
        Transform& root = tree.canvas->transform();

        // Anchored to the full height of the canvas at its left edge: the width is a fixed 200,
        // and the height is the canvas's less 20.
        tree.column = &MakeElement(root, "Column", { 0, 0 }, { 0, 1 }, { 0, 0.5f }, { 10, 0 }, { 200, -20 });
        auto& group = tree.column->gameObject().AddComponent<VerticalLayoutGroup>();
        group.SetSpacing(4);
        // Spare height is not shared out among the children, so their preferred heights count and
        // a change to a layout element moves something.
        group.SetChildForceExpandHeight(false);
        Panel(*tree.column, { 0.2f, 0.2f, 0.2f, 1 });
        tree.a = &MakeElement(tree.column->transform(), "A");
        Panel(*tree.a, { 1, 0, 0, 1 });
        tree.b = &MakeElement(tree.column->transform(), "B");
        Panel(*tree.b, { 0, 1, 0, 1 });
        // The 50 that several changes take away, by removing, swapping or disabling this layout
        // element.
        tree.b->gameObject().AddComponent<LayoutElement>().SetPreferredHeight(50);
        tree.c = &MakeElement(tree.column->transform(), "C");
        Text& label = tree.c->gameObject().AddComponent<Text>();
        label.SetText("Stars 12");

        tree.side = &MakeElement(root, "Side", { 1, 0.5f }, { 1, 0.5f }, { 1, 0.5f }, { -10, 0 }, { 300, 80 });
        Panel(MakeElement(tree.side->transform(), "Left", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { -60, 0 }, { 50, 50 }),
            { 0, 0, 1, 1 });
        Panel(MakeElement(tree.side->transform(), "Right", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 60, 0 }, { 50, 50 }),
            { 1, 1, 0, 1 });

        // With no parent rectangle to stretch over, the child is just its own 40 by 30. A change
        // that gives Plain a rectangle has to resize the child as well.
        tree.plain = &GameObject::Create("Plain", root);
        Panel(MakeElement(tree.plain->transform(), "Stretch", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 40, 30 }), { 1, 0, 1, 1 });

        // With no size of its own, the holder gives its centred child nothing to measure from but
        // a point, while its group still fades the child to half.
        RectTransform& holder = MakeElement(root, "Holder", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 100 }, { 0, 0 });
        tree.holder = &holder.gameObject();
        tree.holder->AddComponent<CanvasGroup>().SetAlpha(0.5f);
        Panel(
            MakeElement(holder.transform(), "Held", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 60, 40 }), { 0, 1, 1, 1 });
        return tree;
    }

    // Scaling, layout, meshes, draw lists and batches, as before a frame is drawn.
    static void UiFrame()
    {
        UISystem& system = UISystem::Instance();
        system.UpdateCanvases();
        system.BuildBatches();
    }

    // Everything the UI worked out: each element's rectangle and placement, the draw lists and every
    // batch's triangles, as text (exact floats) so that a difference shows where it is.
    static std::string Snapshot(const Canvas& canvas)
    {
        // Objects and materials are written by name, never by address, since the two texts
        // compared come from different runtimes. The draw lists and batches are those of the last
        // UI frame, so run UiFrame after a change and before taking a snapshot.
        std::ostringstream out;
        // Nine significant digits are enough to tell any two different floats apart, so equal text
        // means equal values.
        out.precision(9);
        // A std::function, because the walk has to call itself by name for the children. The depth
        // becomes the indent: an object two levels below the canvas starts after two spaces.
        std::function<void(const Transform&, int)> element = [&](const Transform& at, int depth) {
            out << std::string(static_cast<std::size_t>(depth), ' ') << at.gameObject().Name();
            // An inactive object keeps whatever layout it last had; only that it is out counts.
            if (!at.gameObject().activeInHierarchy()) {
                // Returning here leaves out the children too, so a switched off branch is a single
                // line whatever it holds.
                out << " inactive\n";
                return;
            }
            // Column 3 of the matrix is the translation and [0][0] is the x axis's part of the
            // scale. Rotation and y scale are not written here; they show only as far as they
            // alter the batches' vertices.
            const glm::mat4& world = at.localToWorldMatrix();
            out << " at " << world[3][0] << ',' << world[3][1] << " scale " << world[0][0];
            if (const RectTransform* rect = ComponentKinds::Find<RectTransform>(at.gameObject())) {
                Rect r = rect->rect();
                out << " rect " << r.x << ',' << r.y << ',' << r.width << ',' << r.height;
            }
            out << '\n';
            for (const auto& child : at.Children())
                element(child->transform(), depth + 1);
        };
        element(canvas.transform(), 0);
        UISystem& system = UISystem::Instance();
        for (const CanvasDrawList& list : system.DrawLists()) {
            out << "list " << (list.canvas ? list.canvas->gameObject().Name() : "-") << " order " << list.sortingOrder << '\n';
            for (const CanvasDrawItem& item : list.items)
                out << "  " << (item.graphic ? item.graphic->gameObject().Name() : "-") << " alpha " << item.alpha << '\n';
        }
        // Only these two layers are read. A batch that a change put on another layer would be
        // missing from the text.
        for (int layer : { 0, UILayerRenderer::OVERLAY_LAYER }) {
            for (CanvasBatch* batch : system.BatchesForLayer(layer)) {
                out << "batch on " << layer << " parts " << batch->parts().size() << '\n';
                Mesh& mesh = batch->mesh();
                for (std::size_t part = 0; part < batch->parts().size(); ++part) {
                    out << " part " << batch->parts()[part].material->Name() << '\n';
                    // The part's number is also its submesh number. Vertices are written in index
                    // order, so a shared corner appears once for each triangle using it: a quad of
                    // 4 vertices and 6 indices gives 6 lines. Renumbered vertices make no
                    // difference, but a changed drawing order does.
                    for (std::uint32_t index : mesh.GetTriangles(static_cast<int>(part))) {
                        const glm::vec3& p = mesh.vertices()[index];
                        const glm::vec4& colour = mesh.colors()[index];
                        out << "  " << p.x << ',' << p.y << ',' << p.z << ' ' << colour.r << ',' << colour.g << ',' << colour.b << ','
                            << colour.a << '\n';
                    }
                }
            }
        }
        return out.str();
    }

    // Starts over with an empty runtime and the usual screen, so both halves of a comparison scale
    // alike even after a test has resized the screen. Trees built before this call must not be
    // used after it.
    void Restart()
    {
        RestartRuntime();
        Screen::SetSize(800, 600);
    }
};

// Runs each change twice: on a tree that has not had a frame yet, and on one that has. The only
// difference is what the first frame left behind, so a mismatch means something kept was not
// refreshed.
TEST_F(UiCacheTest, AChangeAfterAFrameEndsAsIfTheTreeWereBuiltWithIt)
{
    const Change changes[] = {
        { "layout element added", [](Tree& tree) { tree.a->gameObject().AddComponent<LayoutElement>().SetPreferredHeight(70); } },
        { "layout element removed", [](Tree& tree) { DestroyImmediate(*tree.b->gameObject().GetComponent<LayoutElement>()); } },
        { "layout element swapped for a group, same count",
            [](Tree& tree) {
                // The removal and the add leave the component count as it was, so a cache that
                // compared only the number of components would miss this change.
                DestroyImmediate(*tree.b->gameObject().GetComponent<LayoutElement>());
                tree.b->gameObject().AddComponent<CanvasGroup>().SetAlpha(0.25f);
            } },
        { "layout element disabled", [](Tree& tree) { tree.b->gameObject().GetComponent<LayoutElement>()->SetEnabled(false); } },
        { "layout group added", [](Tree& tree) { tree.side->gameObject().AddComponent<HorizontalLayoutGroup>().SetSpacing(6); } },
        { "canvas group added", [](Tree& tree) { tree.a->gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f); } },
        { "canvas group removed", [](Tree& tree) { DestroyImmediate(*tree.holder->GetComponent<CanvasGroup>()); } },
        { "nested sorting canvas added",
            [](Tree& tree) {
                auto& nested = tree.side->gameObject().AddComponent<Canvas>();
                nested.SetOverrideSorting(true);
                nested.SetSortingOrder(3);
            } },
        { "mask added", [](Tree& tree) { tree.holder->AddComponent<RectMask2D>(); } },
        { "mesh modifier added", [](Tree& tree) { tree.b->gameObject().AddComponent<Outline>().SetEffectColor({ 0, 0, 0, 1 }); } },
        { "rect transform removed below a canvas group",
            [](Tree& tree) { DestroyImmediate(*tree.holder->GetComponent<RectTransform>()); } },
        { "rect transform added above a stretched child",
            [](Tree& tree) {
                // The stretched child adds its own size to this one: 120 + 40 by 90 + 30, so it
                // grows from 40 by 30 to 160 by 120.
                auto& element = tree.plain->AddComponent<RectTransform>();
                element.SetSizeDelta({ 120, 90 });
            } },
        { "rect transform added above a stretched child, at its own default size",
            [](Tree& tree) { tree.plain->AddComponent<RectTransform>(); } },
        { "re-parented into the group",
            [](Tree& tree) {
                // The first child is Left, as Build makes it before Right.
                Transform& left = tree.side->transform().GetChild(0);
                ComponentKinds::Find<RectTransform>(left.gameObject())->SetParent(&tree.column->transform(), false);
            } },
        { "object deactivated", [](Tree& tree) { tree.b->gameObject().SetActive(false); } },
        { "graphic disabled", [](Tree& tree) { tree.a->gameObject().GetComponent<ui::Image>()->SetEnabled(false); } },
        { "sibling order", [](Tree& tree) { tree.c->transform().SetSiblingIndex(0); } },
        { "group resized", [](Tree& tree) { tree.column->SetSizeDelta({ 150, -60 }); } },
        { "group anchored elsewhere", [](Tree& tree) { tree.column->SetAnchors({ 0.2f, 0 }, { 0.2f, 1 }); } },
        { "group pivot", [](Tree& tree) { tree.column->SetPivot({ 1, 1 }); } },
        { "scaler reference", [](Tree& tree) { tree.scaler->SetReferenceResolution({ 400, 300 }); } },
        { "scaler disabled", [](Tree& tree) { tree.scaler->SetEnabled(false); } },
        { "render mode",
            [](Tree& tree) {
                // The camera is made outside the canvas's tree, so the snapshot doesn't list it
                // and only its effect on the canvas can show.
                GameObject& cameraObject = GameObject::Create("Camera");
                tree.canvas->SetWorldCamera(Ref<Camera>(cameraObject.AddComponent<Camera>()));
                tree.canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
            } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Restart();
        Tree fresh = Build();
        change.apply(fresh);
        // Both runs get two frames after the change, so a result that needs a second pass is
        // compared once it has settled.
        UiFrame();
        UiFrame();
        // The snapshot is a string of its own, so it outlives the tree that the next restart takes
        // away.
        const std::string expected = Snapshot(*fresh.canvas);

        Restart();
        Tree tree = Build();
        UiFrame();
        const std::string before = Snapshot(*tree.canvas);
        change.apply(tree);
        UiFrame();
        UiFrame();
        const std::string after = Snapshot(*tree.canvas);
        // Without this check a change that had no effect would pass, as both runs would end in the
        // same unchanged tree.
        EXPECT_NE(after, before) << "the change shows";
        EXPECT_EQ(after, expected);
    }
}

// Where the parent's RectTransform goes, so does the rectangle a stretched child filled: its mesh is
// built again at its own size.
TEST_F(UiCacheTest, AStretchedChildIsBuiltAgainWhenItsParentsRectTransformGoes)
{
    GameObject& canvasObject = GameObject::Create("HUD");
    canvasObject.AddComponent<Canvas>();
    RectTransform& frame
        = MakeElement(canvasObject.transform(), "Frame", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 160, 120 });
    RectTransform& filling = MakeElement(frame.transform(), "Filling", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 40, 30 });
    ui::Image& image = Panel(filling, { 1, 0, 0, 1 });
    UiFrame();
    // Measures the mesh as it stands at each call, from its lowest to its highest x. The starting
    // limits lie far outside the mesh, so the first vertex replaces both; an empty mesh gives a
    // negative width and fails the test.
    auto width = [&] {
        float low = 1e9f;
        float high = -1e9f;
        for (const UIVertex& vertex : image.Mesh().Vertices()) {
            low = std::min(low, vertex.position.x);
            high = std::max(high, vertex.position.x);
        }
        return high - low;
    };
    // The frame's 160 plus the child's own 40.
    EXPECT_FLOAT_EQ(width(), 200);

    // Without a parent rectangle the stretch adds nothing: the size is the child's own.
    DestroyImmediate(frame);
    // Only the component was destroyed, not its object, so the child and its image are still there
    // to measure. The frame reference is dead from here on.
    UiFrame();
    EXPECT_FLOAT_EQ(width(), 40);
}

TEST_F(UiCacheTest, AnObjectBackInTheTreeIsLaidOutAndDrawnAgain)
{
    Tree tree = Build();
    UiFrame();
    const std::string shown = Snapshot(*tree.canvas);
    tree.b->gameObject().SetActive(false);
    UiFrame();
    // B's own line turns to inactive, and its triangles leave the batches.
    EXPECT_NE(Snapshot(*tree.canvas), shown);
    tree.b->gameObject().SetActive(true);
    // The text must come back exactly as it was, so the siblings have to return to their old
    // places too, not just B.
    UiFrame();
    UiFrame();
    EXPECT_EQ(Snapshot(*tree.canvas), shown);
}

TEST_F(UiCacheTest, AGroupStopsLayingOutChildrenThatLeaveItOrWhenItIsRemoved)
{
    Tree tree = Build();
    UiFrame();
    UISystem& system = UISystem::Instance();
    // Taking the queue also empties it. What the build and the frame left is dropped here, so the
    // next take holds only what the mark below adds.
    system.TakeLayoutQueue();
    LayoutRebuilder::MarkLayoutForRebuild(*tree.a);
    auto queued = system.TakeLayoutQueue();
    // Stops the test here if the count is wrong, as front() on an empty queue is undefined. The
    // entry is the column and not A: a mark on a child queues the group that lays it out.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued.front().Get(), tree.column);

    // Moved out of the group, C is laid out by nothing; A still is.
    tree.c->SetParent(&tree.side->transform(), false);
    // Drops whatever the move itself queued. No UI frame runs between the move and the mark, so
    // the look-up for C's group must be right at once, not from the next frame.
    system.TakeLayoutQueue();
    LayoutRebuilder::MarkLayoutForRebuild(*tree.c);
    EXPECT_TRUE(system.TakeLayoutQueue().empty()) << "nothing lays C out any more";

    DestroyImmediate(*tree.column->gameObject().GetComponent<VerticalLayoutGroup>());
    system.TakeLayoutQueue();
    LayoutRebuilder::MarkLayoutForRebuild(*tree.a);
    EXPECT_TRUE(system.TakeLayoutQueue().empty()) << "nothing lays A out any more";
    EXPECT_FALSE(ComponentKinds::HasEnabled(tree.column->gameObject(), KIND_LAYOUT_GROUP));
}

// The summary against the component list itself, through adds and removals of every kind, including
// a removal and an add that leave the list as long as before.
TEST_F(UiCacheTest, ASummaryFollowsItsObjectsComponents)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& element = MakeElement(canvas.transform(), "Element");
    GameObject& object = element.gameObject();
    // The summary is asked for again at each step and compared entry by entry, in the order of the
    // object's list. The assertion on the sizes guards the indexing below; when it fails it leaves
    // only this lambda, and the later steps still run.
    auto expectMatches = [&](const char* step) {
        SCOPED_TRACE(step);
        const ComponentSummary& summary = element.Summary();
        ASSERT_EQ(summary.entries().size(), object.Components().size());
        std::uint32_t kinds = 0;
        for (std::size_t i = 0; i < object.Components().size(); ++i) {
            Component* component = object.Components()[i].get();
            EXPECT_EQ(summary.entries()[i].component, component);
            EXPECT_EQ(summary.entries()[i].kinds, ComponentKinds::Of(*component));
            // The cast gives null for a component that is no layout source, so the entry must hold
            // null there as well. The same goes for the controller.
            EXPECT_EQ(summary.entries()[i].source, dynamic_cast<LayoutElementSource*>(component));
            EXPECT_EQ(summary.entries()[i].controller, dynamic_cast<LayoutController*>(component));
            kinds |= ComponentKinds::Of(*component);
        }
        EXPECT_EQ(summary.kinds(), kinds);
    };
    expectMatches("only the element");
    auto& image = object.AddComponent<ui::Image>();
    expectMatches("graphic added");
    auto& group = object.AddComponent<CanvasGroup>();
    expectMatches("group added");
    // No summary is read between the removal and the add, so the next one sees a list as long as
    // the last it knew, with another component at the end.
    DestroyImmediate(group);
    object.AddComponent<LayoutElement>();
    expectMatches("group swapped for a layout element");
    // The combined kinds must lose a bit when its last component goes, not just gain bits.
    EXPECT_FALSE(element.Summary().kinds() & KIND_CANVAS_GROUP);
    // The entries after the image move down by one, so their positions have to be worked out
    // again.
    DestroyImmediate(image);
    expectMatches("graphic removed from the middle");
    object.AddComponent<HorizontalLayoutGroup>();
    object.AddComponent<Canvas>();
    expectMatches("group and canvas added");
    EXPECT_TRUE(ComponentKinds::HasEnabled(object, KIND_LAYOUT_GROUP));
    // Disabling leaves the component list as it is, so nothing in the list tells that the answer
    // has changed.
    object.GetComponent<HorizontalLayoutGroup>()->SetEnabled(false);
    EXPECT_FALSE(ComponentKinds::HasEnabled(object, KIND_LAYOUT_GROUP)) << "enabled is read at each call";
}

TEST_F(UiCacheTest, EveryRuntimeOfTheRunHasItsOwnSystemFromTheStart)
{
    EXPECT_EQ(&UISystem::Instance(), runtime().GetSystem<UISystem>());
    // Gives the old runtime a canvas, so the empty list expected at the end means something.
    MakeCanvas();
    RestartRuntime();
    // Find is asked before Instance, so that a system made on first use could not hide a missing
    // one.
    ASSERT_NE(UISystem::Find(), nullptr) << "installed with the new runtime, not on first use";
    EXPECT_EQ(UISystem::Find(), runtime().GetSystem<UISystem>());
    EXPECT_EQ(&UISystem::Instance(), runtime().GetSystem<UISystem>());
    EXPECT_TRUE(UISystem::Instance().ActiveCanvases().empty()) << "nothing of the old runtime's UI is left";
}

// The placement of a root canvas is only written when it differs, and must still follow the screen.
TEST_F(UiCacheTest, AnUnchangedCanvasKeepsItsPlacementAndFollowsTheScreen)
{
    Tree tree = Build();
    UiFrame();
    // Read after the first frame has placed everything, so a later rise could come only from a
    // write that changed nothing.
    const std::uint64_t version = tree.a->transform().Version();
    UiFrame();
    EXPECT_EQ(tree.a->transform().Version(), version) << "nothing moved";
    // The new size also changes the screen's shape: the ratios to the reference are now 1000 / 640
    // = 1.5625 and 500 / 480, about 1.04, no longer equal.
    Screen::SetSize(1000, 500);
    UiFrame();
    UiFrame();
    const std::string resized = Snapshot(*tree.canvas);
    Restart();
    // Restart has set 800 by 600 again, so the size is set once more before the build; this tree
    // never has a frame at the old size.
    Screen::SetSize(1000, 500);
    Tree fresh = Build();
    UiFrame();
    UiFrame();
    EXPECT_EQ(resized, Snapshot(*fresh.canvas));
}

} // namespace
