// UI toolkit costs: laying out a rich text and building its mesh; rebuilding and drawing a HUD-like
// canvas of 300 elements through the software GL of a headless context; how the markup parse and the
// vertical truncation of a long text grow with its length.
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
#include "engine/ui/text/Font.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/widgets/Image.h"
#include "tests/support/TestRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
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

// Side by side in the same iterations: a short text, handled eight times, and one eight times as long,
// handled once, so that both do the same number of characters. A cost that grows linearly with the
// length keeps "ratio" (the long text's time over the short ones') near 1; a quadratic one near 8.
constexpr int SCALE = 8;

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ReportScaling(benchmark::State& state, double shortSeconds, double longSeconds, std::size_t longCharacters)
{
    const double characters = static_cast<double>(longCharacters) * static_cast<double>(state.iterations());
    state.counters["short_ns_per_char"] = shortSeconds * 1e9 / characters;
    state.counters["long_ns_per_char"] = longSeconds * 1e9 / characters;
    state.counters["ratio"] = longSeconds / shortSeconds;
}

// `count` tags, each of a size no other has: as many styles as tags.
std::string DistinctStyles(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<size=" + std::to_string(i + 1) + ">x</size>";
    return text;
}

// The markup parse of 2,048 and of 16,384 distinct styles.
void BM_RichTextParseScaling(benchmark::State& state)
{
    const int styles = 2048;
    const std::string shortText = DistinctStyles(styles);
    const std::string longText = DistinctStyles(styles * SCALE);
    engine::ui::RichText rich;
    const CharacterStyle base;
    double shortSeconds = 0;
    double longSeconds = 0;
    for (auto _ : state) {
        for (int round = 0; round < SCALE; ++round)
            shortSeconds += SecondsOf([&] { rich.Parse(shortText, base, true); });
        longSeconds += SecondsOf([&] { rich.Parse(longText, base, true); });
        benchmark::DoNotOptimize(rich.styles().size());
    }
    ReportScaling(state, shortSeconds, longSeconds, longText.size());
}
BENCHMARK(BM_RichTextParseScaling)->Unit(benchmark::kMillisecond)->UseRealTime();

// A text of 2,048 and one of 16,384 lines in a box a few lines high, laid out again with its shaping
// kept (as when a long message's box is laid out anew): the lines are broken and all but the first
// few dropped.
void BM_TextTruncationScaling(benchmark::State& state)
{
    TestRun run;
    run.context().StartRuntime();
    auto lines = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "line " + std::to_string(10000 + i % 90000) + "\n";
        return text;
    };
    const int count = 2048;
    const std::string shortText = lines(count);
    const std::string longText = lines(count * SCALE);
    TextGenerationSettings settings;
    settings.font = Font::Load("Fonts/DejaVuSans");
    if (!settings.font) {
        state.SkipWithError("no font");
        return;
    }
    settings.fontSize = 16;
    settings.extents = { 400, 100 };
    settings.verticalOverflow = VerticalWrapMode::Truncate;
    TextGenerator shortGenerator;
    TextGenerator longGenerator;
    shortGenerator.Populate(shortText, settings);
    longGenerator.Populate(longText, settings);
    double shortSeconds = 0;
    double longSeconds = 0;
    for (auto _ : state) {
        for (int round = 0; round < SCALE; ++round)
            shortSeconds += SecondsOf([&] { shortGenerator.Populate(shortText, settings); });
        longSeconds += SecondsOf([&] { longGenerator.Populate(longText, settings); });
        benchmark::DoNotOptimize(longGenerator.lines().size());
    }
    state.counters["lines_kept"] = static_cast<double>(longGenerator.lines().size());
    ReportScaling(state, shortSeconds, longSeconds, longText.size());
}
BENCHMARK(BM_TextTruncationScaling)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
