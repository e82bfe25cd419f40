// UI toolkit costs: laying out a rich text and building its mesh; rebuilding and drawing a HUD-like
// canvas of 300 elements through the software GL of a headless context.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasBatch.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UILayerRenderer.h"
#include "engine/ui/core/UISystem.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "tests/support/TestRun.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

// About 200 characters, markup included, as a dialogue box shows them.
std::string RichText(int variant)
{
    return "<b>Zof</b> found <color=#ffcc00>" + std::to_string(100000 + variant % 900000)
        + " stars</color> behind the <i>old tree</i>! <size=18>Tap</size> to collect them, or wait "
          "until the <b>moon</b> rises and the shop opens again. <color=red>Careful:</color> it is late.";
}

RectTransform& Element(Transform& parent, const std::string& name, glm::vec2 size)
{
    GameObject& object = GameObject::Create(name, parent);
    auto& element = object.AddComponent<RectTransform>();
    element.SetSizeDelta(size);
    return element;
}

// Lays out and builds a new string from `make` every iteration.
void RunRichTextLayouts(benchmark::State& state, std::string (*make)(int))
{
    TestRun run;
    run.context().StartRuntime();
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    RectTransform& element = Element(root.transform(), "Text", { 400, 200 });
    auto& text = element.gameObject().AddComponent<Text>();
    text.SetFontSize(16);
    text.SetText(make(0));
    text.Rebuild(); // glyphs into the atlas once, as after the first frame
    int variant = 0;
    for (auto _ : state) {
        text.SetText(make(++variant));
        text.Rebuild();
        benchmark::DoNotOptimize(text.Mesh().currentVertCount());
    }
    state.counters["characters"] = static_cast<double>(Utf8::Length(text.text()));
}

// A new string each time: the run that holds the number (which does not come back for 900,000
// iterations) is shaped anew; the rest of the sentence comes from the font's shaped runs, as when a
// counter in a dialogue line changes.
void BM_RichTextLayoutAndMesh(benchmark::State& state) { RunRichTextLayouts(state, RichText); }
BENCHMARK(BM_RichTextLayoutAndMesh)->Unit(benchmark::kMicrosecond);

// The same sentence with a new number in every run, so that nothing of it has been shaped before:
// what a text never seen before costs.
std::string RichTextEveryRunNew(int variant)
{
    const std::string n = std::to_string(100000 + variant % 900000);
    return "<b>Zof" + n + "</b> found <color=#ffcc00>" + n + " stars</color> behind the <i>old tree" + n + "</i>! <size=18>Tap" + n
        + "</size> to collect them, or wait until the <b>moon" + n + "</b> rises and the shop opens. <color=red>Careful" + n
        + ":</color> it is late.";
}

void BM_RichTextLayoutAndMeshEveryRunNew(benchmark::State& state) { RunRichTextLayouts(state, RichTextEveryRunNew); }
BENCHMARK(BM_RichTextLayoutAndMeshEveryRunNew)->Unit(benchmark::kMicrosecond);

void BM_RichTextRelayout(benchmark::State& state)
{
    TestRun run;
    run.context().StartRuntime();
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>();
    RectTransform& element = Element(root.transform(), "Text", { 400, 200 });
    auto& text = element.gameObject().AddComponent<Text>();
    text.SetFontSize(16);
    text.SetText(RichText(0));
    text.Rebuild();
    float width = 400;
    for (auto _ : state) {
        // Same string, new width (a resize or a tween): lines break again.
        width = width == 400 ? 380 : 400;
        element.SetSizeDelta({ width, 200 });
        text.Rebuild();
        benchmark::DoNotOptimize(text.Mesh().currentVertCount());
    }
}
BENCHMARK(BM_RichTextRelayout)->Unit(benchmark::kMicrosecond);

// 300 elements: panels, a grid of item cards (image, icon, label) in layout groups, counters and bars.
void BuildHud(Transform& canvas, std::vector<Graphic*>& graphics)
{
    RectTransform& top = Element(canvas, "Top Bar", { 0, 60 });
    top.SetAnchors({ 0, 1 }, { 1, 1 });
    top.SetPivot({ 0.5f, 1 });
    auto& topLayout = top.gameObject().AddComponent<HorizontalLayoutGroup>();
    topLayout.SetSpacing(8);
    graphics.push_back(&top.gameObject().AddComponent<ui::Image>());
    RectTransform& list = Element(canvas, "Item Column", { 300, 600 });
    list.SetAnchors({ 0, 0 }, { 0, 1 });
    list.SetPivot({ 0, 0.5f });
    auto& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(4);
    column.SetChildForceExpandHeight(false);
    graphics.push_back(&list.gameObject().AddComponent<ui::Image>());
    int count = 2;
    for (int i = 0; i < 8; ++i) {
        RectTransform& counter = Element(top.transform(), "Counter", { 100, 50 });
        graphics.push_back(&counter.gameObject().AddComponent<ui::Image>());
        RectTransform& label = Element(counter.transform(), "Value", { 90, 40 });
        auto& text = label.gameObject().AddComponent<Text>();
        text.SetText(std::to_string(i * 137));
        graphics.push_back(&text);
        RectTransform& bar = Element(counter.transform(), "Bar", { 90, 6 });
        auto& fill = bar.gameObject().AddComponent<ui::Image>();
        fill.SetType(ui::Image::Type::Filled);
        fill.SetFillMethod(ui::Image::FillMethod::Horizontal);
        fill.SetFillAmount(0.1f * i);
        graphics.push_back(&fill);
        count += 3;
    }
    for (int row = 0; count < 300; ++row) {
        RectTransform& card = Element(list.transform(), "Card", { 280, 40 });
        card.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(24);
        card.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.9f);
        graphics.push_back(&card.gameObject().AddComponent<ui::Image>());
        RectTransform& icon = Element(card.transform(), "Icon", { 20, 20 });
        auto& iconImage = icon.gameObject().AddComponent<ui::Image>();
        iconImage.SetType(ui::Image::Type::Filled);
        iconImage.SetFillAmount(0.75f);
        graphics.push_back(&iconImage);
        RectTransform& label = Element(card.transform(), "Name", { 200, 20 });
        auto& text = label.gameObject().AddComponent<Text>();
        text.SetText("Item " + std::to_string(row) + " x" + std::to_string(row % 7));
        text.SetFontSize(12);
        graphics.push_back(&text);
        count += 3;
    }
}

// What the overlay batches hold after the last frame: graphics that reached a mesh, and vertices.
void CountBatches(benchmark::State& state)
{
    double drawn = 0;
    double vertices = 0;
    for (CanvasBatch* batch : UISystem::Instance().BatchesForLayer(UILayerRenderer::OVERLAY_LAYER)) {
        drawn += batch->drawnGraphicCount();
        vertices += batch->vertexCount();
    }
    state.counters["graphics in batch"] = drawn;
    state.counters["vertices"] = vertices;
}

// The frame without any UI (a camera clearing the screen, then the present), to tell the UI's share.
void BM_FrameWithoutUi(benchmark::State& state)
{
    auto opened = GraphicsContext::OpenHeadless(800, 600);
    if (!opened) {
        state.SkipWithError(("no headless GL: " + opened.error).c_str());
        return;
    }
    TestRun run;
    Runtime& runtime = run.context().StartRuntime();
    runtime.AddSystem<RenderSystem>(*opened.context);
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.AddComponent<Camera>().SetClearFlags(CameraClearFlags::SolidColor);
    runtime.Step(1 / 30.0f);
    for (auto _ : state) {
        runtime.Step(1 / 30.0f);
        Graphics::Finish();
    }
}
BENCHMARK(BM_FrameWithoutUi)->Unit(benchmark::kMillisecond);

// One iteration of the benchmark below, kept out of line so that an instruction counter can be
// pointed at it alone: every graphic's mesh, the layout above them, the draw lists and the batches.
[[gnu::noinline]] void RebuildHudWithoutDrawing(UISystem& system, const std::vector<Graphic*>& graphics)
{
    for (Graphic* graphic : graphics)
        graphic->SetAllDirty();
    system.UpdateCanvases();
    system.BuildBatches();
}

// The HUD canvas, scaled from an 800 x 600 reference, with its graphics in `graphics`.
void MakeHudCanvas(std::vector<Graphic*>& graphics)
{
    GameObject& canvasObject = GameObject::Create("HUD");
    canvasObject.AddComponent<Canvas>();
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({ 800, 600 });
    BuildHud(canvasObject.transform(), graphics);
}

// The UI's own work for the same canvas, without a graphics context: layout, mesh rebuilds, draw
// lists and batch meshes (no upload, no draw).
void BM_HudCanvasRebuildWithoutDrawing(benchmark::State& state)
{
    TestRun run;
    run.context().StartRuntime();
    std::vector<Graphic*> graphics;
    MakeHudCanvas(graphics);
    UISystem& system = UISystem::Instance();
    system.UpdateCanvases();
    system.BuildBatches();
    for (auto _ : state)
        RebuildHudWithoutDrawing(system, graphics);
    state.counters["graphics"] = static_cast<double>(graphics.size());
}
BENCHMARK(BM_HudCanvasRebuildWithoutDrawing)->Unit(benchmark::kMillisecond);

// Draws finished frames of the HUD over a cleared screen; with `rebuild`, every graphic's mesh is
// made again each frame.
void RunHudFrames(benchmark::State& state, bool rebuild)
{
    auto opened = GraphicsContext::OpenHeadless(800, 600);
    if (!opened) {
        state.SkipWithError(("no headless GL: " + opened.error).c_str());
        return;
    }
    {
        TestRun run;
        Runtime& runtime = run.context().StartRuntime();
        runtime.AddSystem<RenderSystem>(*opened.context);
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.AddComponent<Camera>().SetClearFlags(CameraClearFlags::SolidColor);
        std::vector<Graphic*> graphics;
        MakeHudCanvas(graphics);
        runtime.Step(1 / 30.0f);
        Graphics::Finish();
        for (auto _ : state) {
            if (rebuild)
                for (Graphic* graphic : graphics)
                    graphic->SetAllDirty();
            RenderPipeline::ResetDrawCallCount();
            runtime.Step(1 / 30.0f);
            Graphics::Finish();
        }
        state.counters["draw calls"] = static_cast<double>(RenderPipeline::drawCallCount());
        if (rebuild) {
            state.counters["graphics"] = static_cast<double>(graphics.size());
            CountBatches(state);
        }
    }
}

// The same canvas drawn while nothing in it changes: what a still HUD costs each frame.
void BM_HudCanvasUnchangedDraw(benchmark::State& state) { RunHudFrames(state, false); }
BENCHMARK(BM_HudCanvasUnchangedDraw)->Unit(benchmark::kMillisecond);

void BM_HudCanvasRebuildAndDraw(benchmark::State& state) { RunHudFrames(state, true); }
BENCHMARK(BM_HudCanvasRebuildAndDraw)->Unit(benchmark::kMillisecond);

} // namespace
