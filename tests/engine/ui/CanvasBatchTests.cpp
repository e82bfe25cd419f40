/*
 * Checks the meshes and parts that the UI system makes from a canvas's draw list and keeps between
 * frames. A typical test builds a small canvas, runs a frame, changes something, runs another
 * frame and looks at the batch again. Where caching matters, the kept batch is flattened to plain
 * corner data and compared with a batch built from nothing out of the same draw list, so a missed
 * update shows as a difference. Other tests cover culling, draw order, vertex ranges, the choice
 * of material, and the component lookup by kind.
 */
#include "UiTest.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/CanvasBatch.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/core/RectMask2D.h"
#include "engine/ui/core/UILayerRenderer.h"
#include "engine/ui/effects/MeshModifier.h"
#include "engine/ui/effects/Outline.h"
#include "engine/ui/events/RaycastFilter.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutElementSource.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// A batch's drawing, triangle corner by triangle corner, part by part.
struct Corner {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;
    friend bool operator==(const Corner&, const Corner&) = default;
};
// Owns copies of everything, so a drawing taken before a change stays as it was when the batch is
// rebuilt in place. Equality covers the parts, their order and every corner.
struct Drawing {
    std::vector<CanvasBatch::Part> parts;
    std::vector<std::vector<Corner>> corners;
    friend bool operator==(const Drawing&, const Drawing&) = default;
};

// Follows the indices to the vertices they name, so two meshes that number their vertices
// differently but draw the same triangles in the same order compare equal.
Drawing DrawingOf(CanvasBatch& batch)
{
    Drawing drawing;
    drawing.parts = batch.parts();
    Mesh& mesh = batch.mesh();
    for (std::size_t part = 0; part < batch.parts().size(); ++part) {
        std::vector<Corner> corners;
        for (std::uint32_t index : mesh.GetTriangles(static_cast<int>(part)))
            corners.push_back({ mesh.vertices()[index], mesh.colors()[index], mesh.uv()[index] });
        drawing.corners.push_back(std::move(corners));
    }
    return drawing;
}

// Holds the steps the batch tests share. FreshDrawing reads the draw lists as the last frame left
// them, so UiFrame has to run after a change and before the comparison. Both use the first batch
// or list, which suits tests with a single canvas.
class CanvasBatchTest : public UiTest {
protected:
    // Runs the UI as before a frame and returns the first overlay batch.
    CanvasBatch& UiFrame()
    {
        // The order matters: the canvases are updated first, as the batches are built from the
        // draw lists that this leaves behind.
        UISystem& system = UISystem::Instance();
        system.UpdateCanvases();
        system.BuildBatches();
        auto batches = system.BatchesForLayer(UILayerRenderer::OVERLAY_LAYER);
        // An ASSERT returns without a value and so cannot be used in a function that returns a
        // reference.
        EXPECT_FALSE(batches.empty());
        return *batches.front();
    }

    // What a batch built from nothing makes of the current draw list.
    Drawing FreshDrawing()
    {
        // A new batch has no earlier state to reuse, which makes its result the reference for the
        // cached one.
        CanvasBatch fresh;
        fresh.Build(UISystem::Instance().DrawLists().front());
        return DrawingOf(fresh);
    }

    // With anchors and pivot all at the middle, the position is the offset between the panel's
    // centre and its parent's centre. A panel at x 400 and 100 wide spans 350 to 450 from the
    // parent's centre.
    ui::Image& Panel(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size, glm::vec4 color)
    {
        RectTransform& element = MakeElement(parent, name, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, position, size);
        auto& image = element.gameObject().AddComponent<ui::Image>();
        image.SetColor(color);
        return image;
    }

    // The sprite points at the texture, so the texture is declared first: members are made in this
    // order and destroyed in reverse, and the sprite goes before its texture.
    std::unique_ptr<Texture2D> _texture = std::make_unique<Texture2D>(4, 4);
    std::unique_ptr<Sprite> _sprite = Sprite::Create(_texture.get(), { 0, 0, 4, 4 });
};

// A scene with panels, a text, a group and a mask; each change below must reach the batch.
struct Scene {
    ui::Image* back = nullptr;
    ui::Image* front = nullptr;
    Text* label = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    ui::Image* masked = nullptr;
};

// One row of the table: a name for the failure trace and an edit made between two frames.
struct Change {
    const char* what;
    std::function<void(Scene&)> apply;
};

// Each row needs two checks. That the drawing differs from the one before proves the edit is
// visible at all; that it equals a fresh build proves the cache took in the whole edit and not
// just some of it.
TEST_F(CanvasBatchTest, EveryChangeThatShowsRebuildsTheCachedBatch)
{
    const Change changes[] = {
        { "colour", [](Scene& scene) { scene.front->SetColor({ 0, 0, 1, 1 }); } },
        { "text", [](Scene& scene) { scene.label->SetText("Goodbye"); } },
        { "sprite", [this](Scene& scene) { scene.back->SetSprite(_sprite.get()); } },
        { "rectangle", [](Scene& scene) { scene.front->rectTransform().SetSizeDelta({ 70, 30 }); } },
        { "position", [](Scene& scene) { scene.front->rectTransform().SetAnchoredPosition({ 15, -5 }); } },
        { "graphic disabled", [](Scene& scene) { scene.front->SetEnabled(false); } },
        { "object deactivated", [](Scene& scene) { scene.label->gameObject().SetActive(false); } },
        { "group alpha", [](Scene& scene) { scene.group->SetAlpha(0.25f); } },
        { "mask resized", [](Scene& scene) { ComponentKinds::Find<RectTransform>(scene.mask->gameObject())->SetSizeDelta({ 30, 90 }); } },
        { "mask disabled", [](Scene& scene) { scene.mask->SetEnabled(false); } },
        { "sibling order", [](Scene& scene) { scene.front->transform().SetSiblingIndex(0); } },
        { "material",
            [](Scene& scene) {
                // Made once, when the row first runs, and never deleted, so the pointer handed to
                // the image stays valid after this function returns.
                static auto* material = new Material("Unlit/Texture");
                scene.front->SetMaterial(material);
            } },
        { "graphic destroyed", [](Scene& scene) { DestroyImmediate(scene.front->gameObject()); } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Every row starts from a new runtime and a new scene, so no edit carries over to the next
        // row. The screen size is set again after the restart, as the layout depends on it.
        RestartRuntime();
        Screen::SetSize(800, 600);
        Canvas& canvas = MakeCanvas();
        Scene scene;
        Transform& root = canvas.transform();
        scene.back = &Panel(root, "Back", { 0, 0 }, { 200, 100 }, { 1, 1, 1, 1 });
        // Lies on top of the back panel, so moving it to sibling index 0 changes which of the two
        // is drawn first.
        scene.front = &Panel(root, "Front", { 10, 0 }, { 50, 50 }, { 1, 0, 0, 1 });
        RectTransform& labelElement = MakeElement(root, "Label", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 30 }, { 150, 30 });
        scene.label = &labelElement.gameObject().AddComponent<Text>();
        scene.label->SetText("Hello");
        scene.group = &scene.front->gameObject().AddComponent<CanvasGroup>();
        RectTransform& view = MakeElement(root, "View", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { -150, 0 }, { 60, 60 });
        scene.mask = &view.gameObject().AddComponent<RectMask2D>();
        // The view spans -30 to 30 about its centre and this panel -10 to 50, so the mask leaves
        // -10 to 30 on both axes. Resized to 30 by 90, the mask spans -15 to 15 across and -45 to
        // 45 up, leaving -10 to 15 and -10 to 45. Both mask edits therefore alter what is seen.
        scene.masked = &Panel(view.transform(), "Masked", { 20, 20 }, { 60, 60 }, { 1, 1, 0, 1 });

        CanvasBatch& batch = UiFrame();
        Drawing before = DrawingOf(batch);
        // If the cached and the fresh batch already differed here, a later mismatch would say
        // nothing about the edit.
        ASSERT_EQ(before, FreshDrawing());
        change.apply(scene);
        // The batch is asked for again instead of reusing the earlier reference, as the system
        // owns it and an edit may change which one it hands out.
        CanvasBatch& after = UiFrame();
        Drawing drawn = DrawingOf(after);
        EXPECT_NE(drawn, before) << "the change shows";
        EXPECT_EQ(drawn, FreshDrawing()) << "the cached batch matches one built from nothing";
    }
}

// Counts mesh builds instead of comparing content, because a needless rebuild gives the same
// picture and would go unnoticed.
TEST_F(CanvasBatchTest, AnUnchangedFrameKeepsTheMeshAndAChangeMakesItAgain)
{
    Canvas& canvas = MakeCanvas();
    ui::Image& panel = Panel(canvas.transform(), "Panel", { 0, 0 }, { 100, 100 }, { 1, 1, 1, 1 });
    CanvasBatch& batch = UiFrame();
    std::uint64_t builds = batch.meshBuilds();
    UiFrame();
    EXPECT_EQ(batch.meshBuilds(), builds);
    panel.SetColor({ 0, 1, 0, 1 });
    UiFrame();
    // Exactly one build per changed frame; a higher count would mean the same change was handled
    // twice.
    EXPECT_EQ(batch.meshBuilds(), builds + 1);
    EXPECT_EQ(batch.mesh().colors().front(), glm::vec4(0, 1, 0, 1));
    // A rebuild of the same mesh is still a new mesh to the batch.
    panel.SetVerticesDirty();
    UiFrame();
    EXPECT_EQ(batch.meshBuilds(), builds + 2);
}

TEST_F(CanvasBatchTest, ScreenResizeRebuildsTheBatch)
{
    Canvas& canvas = MakeCanvas();
    // Anchored to the canvas's top right corner, so the element moves with the screen size
    // although nothing on it is edited.
    RectTransform& element = MakeElement(canvas.transform(), "Corner", { 1, 1 }, { 1, 1 }, { 1, 1 }, { 0, 0 }, { 50, 50 });
    element.gameObject().AddComponent<ui::Image>();
    CanvasBatch& batch = UiFrame();
    glm::vec3 before = batch.mesh().bounds().max();
    Screen::SetSize(1000, 700);
    UiFrame();
    // The mesh's origin is the middle of the screen, so the top right corner is at half the size:
    // 1000 / 2 and 700 / 2. At 800 by 600 it was at 400, 300.
    EXPECT_EQ(batch.mesh().bounds().max(), glm::vec3(500, 350, 0));
    EXPECT_NE(batch.mesh().bounds().max(), before);
}

TEST_F(CanvasBatchTest, OverlayLeavesOutWhatTheScreenCannotShow)
{
    Canvas& canvas = MakeCanvas();
    Transform& root = canvas.transform();
    // The screen reaches 400 to each side of the middle and 300 up and down. The panel at x 400
    // spans 350 to 450 and is partly seen; the one at x 460 starts at 410 and is not. The one at y
    // -400 ends at -350, below the edge at -300. The last is inside but has alpha 0.
    Panel(root, "On screen", { 0, 0 }, { 100, 100 }, { 1, 1, 1, 1 });
    Panel(root, "Across the edge", { 400, 0 }, { 100, 100 }, { 1, 1, 1, 1 });
    ui::Image& below = Panel(root, "Below the screen", { 0, -400 }, { 100, 100 }, { 1, 1, 1, 1 });
    Panel(root, "Right of the screen", { 460, 0 }, { 100, 100 }, { 1, 1, 1, 1 });
    Panel(root, "Clear", { 100, 100 }, { 100, 100 }, { 1, 1, 1, 0 });
    CanvasBatch& batch = UiFrame();
    EXPECT_EQ(batch.drawnGraphicCount(), 2);
    // Two panels of four vertices: the panel across the edge is kept as a whole quad.
    EXPECT_EQ(batch.vertexCount(), 8);
    // Moved into view, a hidden panel is drawn again.
    below.rectTransform().SetAnchoredPosition({ 0, -200 });
    UiFrame();
    // At y -200 the panel spans -250 to -150, well inside the lower edge at -300.
    EXPECT_EQ(batch.drawnGraphicCount(), 3);
}

// A world canvas can be seen from anywhere, so the screen's size says nothing about what is
// visible on it.
TEST_F(CanvasBatchTest, WorldSpaceCanvasesAreNotCutToTheScreen)
{
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.AddComponent<Camera>();
    Canvas& canvas = MakeCanvas("World");
    canvas.SetRenderMode(RenderMode::WorldSpace);
    canvas.rectTransform().SetSizeDelta({ 4, 4 });
    // Far outside both the 4 by 4 canvas and the 800 by 600 range that an overlay would be cut to.
    Panel(canvas.transform(), "Far", { 5000, 5000 }, { 1, 1 }, { 1, 1, 1, 1 });
    UISystem& system = UISystem::Instance();
    system.UpdateCanvases();
    system.BuildBatches();
    // World canvases are batched under layer 0 here, so UiFrame, which asks for the overlay layer,
    // cannot be used.
    auto batches = system.BatchesForLayer(0);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches.front()->drawnGraphicCount(), 1);
    ASSERT_EQ(batches.front()->parts().size(), 1u);
    // Seen with the scene: depth-tested (an opaque panel in the untextured form without blending).
    EXPECT_EQ(batches.front()->parts().front().material, &CanvasBatch::OpaqueMaterial(false));
    EXPECT_TRUE(batches.front()->NeedsDepth());
}

TEST_F(CanvasBatchTest, BlanksAndMarkupTakeNoRoomInTheBatch)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& element
        = MakeElement(canvas.transform(), "Label", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 300, 40 });
    auto& text = element.gameObject().AddComponent<Text>();
    // The ten characters are three for the opening tag, one letter, four for the closing tag, one
    // space and one letter.
    text.SetText("<b>a</b> b");
    CanvasBatch& batch = UiFrame();
    // Ten characters in the text's mesh, markup included; two of them are glyphs.
    EXPECT_EQ(text.Mesh().currentVertCount(), 10 * 4);
    // Only the letters a and b become quads, each with four vertices and two triangles, so six
    // indices.
    EXPECT_EQ(batch.vertexCount(), 2 * 4);
    EXPECT_EQ(batch.mesh().GetTriangles(0).size(), 2u * 6u);
}

// Alpha 0 means invisible only if the material blends. A custom material may write the colour as
// it is, so its graphic has to be drawn whatever its alpha.
TEST_F(CanvasBatchTest, TransparentTrianglesStayForMaterialsThatMayNotBlend)
{
    Canvas& canvas = MakeCanvas();
    ui::Image& clear = Panel(canvas.transform(), "Clear", { 0, 0 }, { 100, 100 }, { 1, 1, 1, 0 });
    CanvasBatch& batch = UiFrame();
    EXPECT_EQ(batch.drawnGraphicCount(), 0);
    // Static so that the material outlives the image that points at it.
    static auto* own = new Material("Unlit/Color");
    clear.SetMaterial(own);
    UiFrame();
    EXPECT_EQ(batch.drawnGraphicCount(), 1);
    ASSERT_EQ(batch.parts().size(), 1u);
    EXPECT_EQ(batch.parts().front().material, own);
}

TEST_F(CanvasBatchTest, DrawOrderHoldsWhereGraphicsOverlapAndBatchesWhereTheyDoNot)
{
    Canvas& canvas = MakeCanvas();
    Transform& root = canvas.transform();
    // Untextured left, textured right: apart, so each kind draws in one part.
    Panel(root, "Left A", { -300, 0 }, { 40, 40 }, { 1, 0, 0, 1 });
    // The left panels span -320 to -280 and the right ones 280 to 320. As they never touch, Left B
    // may join Left A's part although Right A comes between them in the hierarchy.
    Panel(root, "Right A", { 300, 0 }, { 40, 40 }, { 0, 1, 0, 1 }).SetSprite(_sprite.get());
    Panel(root, "Left B", { -300, 100 }, { 40, 40 }, { 1, 0, 0, 1 });
    Panel(root, "Right B", { 300, 100 }, { 40, 40 }, { 0, 1, 0, 1 }).SetSprite(_sprite.get());
    CanvasBatch& batch = UiFrame();
    ASSERT_EQ(batch.parts().size(), 2u);
    EXPECT_EQ(batch.parts()[0].texture, nullptr);
    EXPECT_EQ(batch.parts()[1].texture, _texture.get());

    // A textured panel over the left ones and an untextured one over that: three parts, in order.
    Panel(root, "Over", { -300, 50 }, { 40, 120 }, { 0, 0, 1, 1 }).SetSprite(_sprite.get());
    // The larger panel spans -10 to 110 in height and so covers parts of Left A (-20 to 20) and
    // Left B (80 to 120). This one spans 40 to 60 and touches neither, but it lies over the larger
    // panel and must not be moved into the first part beneath it.
    Panel(root, "Over that", { -300, 50 }, { 20, 20 }, { 1, 1, 1, 1 });
    UiFrame();
    ASSERT_EQ(batch.parts().size(), 3u);
    EXPECT_EQ(batch.parts()[0].texture, nullptr);
    EXPECT_EQ(batch.parts()[1].texture, _texture.get());
    EXPECT_EQ(batch.parts()[2].texture, nullptr);
    EXPECT_EQ(batch.mesh().GetTriangles(2).size(), 6u) << "only the top panel waits for the textured ones";
    // Right A, Right B and the large panel share the sprite's texture, so they share a part: three
    // quads of six indices.
    EXPECT_EQ(batch.mesh().GetTriangles(1).size(), 3u * 6u);
}

TEST_F(CanvasBatchTest, EachPartDrawsFromItsOwnRangeOfVertices)
{
    Canvas& canvas = MakeCanvas();
    Transform& root = canvas.transform();
    for (int i = 0; i < 6; ++i) {
        // The panels are 100 apart and 150 wide, so each overlaps the next by 50. With the sprite
        // on every second one, neighbours cannot share a part and must keep their order.
        ui::Image& panel = Panel(root, "Panel", { -300 + 100 * i, 0 }, { 150, 40 }, { 1, 1, 1, 1 });
        if (i % 2 == 1)
            panel.SetSprite(_sprite.get());
    }
    CanvasBatch& batch = UiFrame();
    ASSERT_GE(batch.parts().size(), 3u);
    std::uint32_t previousEnd = 0;
    for (std::size_t part = 0; part < batch.parts().size(); ++part) {
        const auto& indices = batch.mesh().GetTriangles(static_cast<int>(part));
        ASSERT_FALSE(indices.empty());
        auto [low, high] = std::minmax_element(indices.begin(), indices.end());
        // Each part starts right where the one before ended, so the ranges neither overlap nor
        // leave gaps.
        EXPECT_EQ(*low, previousEnd) << "part " << part;
        // The span from lowest to highest index equals the number of distinct indices only if
        // every vertex in between is used. A single quad has six indices but four distinct ones, 0
        // to 3, and 3 - 0 + 1 is 4.
        EXPECT_EQ(static_cast<std::size_t>(*high - *low + 1), std::set<std::uint32_t>(indices.begin(), indices.end()).size());
        previousEnd = *high + 1;
    }
    // The last range ends at the vertex count, so no vertices are left over that no part draws.
    EXPECT_EQ(previousEnd, static_cast<std::uint32_t>(batch.vertexCount()));
}

TEST_F(CanvasBatchTest, OverlayMaterialsSkipDepthAndTheOverlayCameraClearsItOnlyWhenAsked)
{
    Canvas& canvas = MakeCanvas();
    ui::Image& plain = Panel(canvas.transform(), "Plain", { 0, 0 }, { 100, 100 }, { 1, 1, 1, 1 });
    Panel(canvas.transform(), "Pictured", { 200, 0 }, { 100, 100 }, { 1, 1, 1, 1 }).SetSprite(_sprite.get());
    CanvasBatch& batch = UiFrame();
    ASSERT_EQ(batch.parts().size(), 2u);
    EXPECT_EQ(batch.parts()[0].material, &CanvasBatch::OpaqueMaterial(true));
    // The flags of the two functions differ in meaning: for OpaqueMaterial it tells overlay from
    // depth-tested, for OverlayMaterial textured from untextured. The sprite's panel blends in
    // spite of its full alpha, since a texture may be see-through itself.
    EXPECT_EQ(batch.parts()[1].material, &CanvasBatch::OverlayMaterial(true));
    EXPECT_FALSE(batch.NeedsDepth());
    plain.SetColor({ 1, 1, 1, 0.5f });
    UiFrame();
    EXPECT_EQ(batch.parts()[0].material, &CanvasBatch::OverlayMaterial(false));
    EXPECT_FALSE(batch.NeedsDepth());
    GameObject* overlay = GameObject::Find("[UI] Overlay Camera");
    ASSERT_NE(overlay, nullptr);
    // No part tests depth, so the overlay camera has no reason to clear it.
    EXPECT_EQ(overlay->GetComponent<Camera>()->clearFlags(), CameraClearFlags::Nothing);

    static auto* depthTested = new Material("Unlit/Color");
    plain.SetMaterial(depthTested);
    UiFrame();
    EXPECT_TRUE(batch.NeedsDepth());
    // One depth-testing material is enough to bring the clear back; otherwise the graphic would be
    // tested against depth left by the scene.
    EXPECT_EQ(overlay->GetComponent<Camera>()->clearFlags(), CameraClearFlags::Depth);
}

// A way to make an opaque panel see-through, with a name for the failure trace.
struct Translucency {
    const char* what;
    std::function<void(ui::Image&)> apply;
};

// Drawing without blending is right only while every source of transparency is ruled out, and each
// row adds just one of them. A row that failed would mean that source is overlooked and the panel
// hides what it should let through.
TEST_F(CanvasBatchTest, OpaqueGraphicsDrawUnblendedUntilAnythingLetsTheBackgroundThrough)
{
    const Translucency changes[] = {
        { "colour alpha", [](ui::Image& panel) { panel.SetColor({ 1, 0, 0, 0.5f }); } },
        { "own canvas group", [](ui::Image& panel) { panel.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.9f); } },
        { "parent canvas group",
            [](ui::Image& panel) { panel.transform().parent()->gameObject().AddComponent<CanvasGroup>().SetAlpha(0.9f); } },
        { "sprite", [this](ui::Image& panel) { panel.SetSprite(_sprite.get()); } },
        { "see-through outline", [](ui::Image& panel) { panel.gameObject().AddComponent<Outline>().SetEffectColor({ 0, 0, 0, 0.5f }); } },
    };
    // Reads the blend mode from the shader's own state, so the check does not depend on which
    // material was picked. The single part matters for the outline row: outline and panel are one
    // graphic, so the see-through outline makes the opaque panel blend as well.
    auto blendOf = [](CanvasBatch& batch) {
        EXPECT_EQ(batch.parts().size(), 1u);
        return batch.parts().front().material->shader().source().state.blend;
    };
    for (const Translucency& change : changes) {
        SCOPED_TRACE(change.what);
        RestartRuntime();
        Screen::SetSize(800, 600);
        Canvas& canvas = MakeCanvas();
        // Stands between canvas and panel so that the parent row can put its group on an ancestor
        // other than the canvas.
        RectTransform& holder
            = MakeElement(canvas.transform(), "Holder", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 100, 100 });
        ui::Image& panel = Panel(holder.transform(), "Panel", { 0, 0 }, { 80, 80 }, { 1, 0, 0, 1 });
        CanvasBatch& batch = UiFrame();
        EXPECT_EQ(blendOf(batch), BlendMode::Opaque);
        Drawing before = DrawingOf(batch);
        change.apply(panel);
        CanvasBatch& after = UiFrame();
        EXPECT_EQ(blendOf(after), BlendMode::Alpha) << "blends again";
        EXPECT_NE(DrawingOf(after), before);
        EXPECT_EQ(DrawingOf(after), FreshDrawing());
    }
}

// The opposite direction: the opaque choice must be made again on each change, and not be lost for
// good once a graphic has blended.
TEST_F(CanvasBatchTest, AGraphicMadeOpaqueAgainStopsBlending)
{
    Canvas& canvas = MakeCanvas();
    ui::Image& panel = Panel(canvas.transform(), "Panel", { 0, 0 }, { 80, 80 }, { 0, 1, 0, 0.5f });
    CanvasBatch& batch = UiFrame();
    ASSERT_EQ(batch.parts().size(), 1u);
    EXPECT_EQ(batch.parts().front().material, &CanvasBatch::OverlayMaterial(false));
    panel.SetColor({ 0, 1, 0, 1 });
    UiFrame();
    ASSERT_EQ(batch.parts().size(), 1u);
    EXPECT_EQ(batch.parts().front().material, &CanvasBatch::OpaqueMaterial(true));
    EXPECT_EQ(DrawingOf(batch), FreshDrawing());
}

// Kind lookups stand in for dynamic casts: they must land on the same object, interfaces included.
TEST_F(CanvasBatchTest, KindLookupsAgreeWithDynamicCasts)
{
    GameObject& object = GameObject::Create("Mixed", MakeCanvas().transform());
    // The order counts: Text must stay at index 1, as the last check refers to it by position.
    std::vector<Component*> components = {
        &object.AddComponent<RectTransform>(),
        &object.AddComponent<Text>(),
        &object.AddComponent<Outline>(),
        &object.AddComponent<LayoutElement>(),
        &object.AddComponent<HorizontalLayoutGroup>(),
        &object.AddComponent<CanvasGroup>(),
        &object.AddComponent<RectMask2D>(),
    };
    for (Component* component : components) {
        SCOPED_TRACE(typeid(*component).name());
        for (int pass = 0; pass < 2; ++pass) { // the first lookup describes the type, the second reads it back
            // Most pairs do not match, and then both sides must be null. For interfaces the cast
            // may shift the address within the object, so comparing the typed pointers also
            // catches a lookup that returns the unshifted one.
            EXPECT_EQ(ComponentKinds::As<RectTransform>(*component), dynamic_cast<RectTransform*>(component));
            EXPECT_EQ(ComponentKinds::As<Graphic>(*component), dynamic_cast<Graphic*>(component));
            EXPECT_EQ(ComponentKinds::As<LayoutElementSource>(*component), dynamic_cast<LayoutElementSource*>(component));
            EXPECT_EQ(ComponentKinds::As<LayoutController>(*component), dynamic_cast<LayoutController*>(component));
            EXPECT_EQ(ComponentKinds::As<MeshModifier>(*component), dynamic_cast<MeshModifier*>(component));
            EXPECT_EQ(ComponentKinds::As<RaycastFilter>(*component), dynamic_cast<RaycastFilter*>(component));
            EXPECT_EQ(ComponentKinds::As<CanvasGroup>(*component), dynamic_cast<CanvasGroup*>(component));
            EXPECT_EQ(ComponentKinds::As<RectMask2D>(*component), dynamic_cast<RectMask2D*>(component));
        }
    }
    // Looking up by object has to give Text's interface, although LayoutElement, added later, is
    // there too.
    EXPECT_EQ(ComponentKinds::Find<LayoutElementSource>(object), dynamic_cast<LayoutElementSource*>(components[1]));
}

} // namespace
