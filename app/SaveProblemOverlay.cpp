/*
 * Shows a red banner across the top of the screen while SaveProblem has a notice to give. Create
 * puts the component on an object that outlives scene changes, Awake builds the canvas, banner and
 * label, and Update polls the notice and switches the banner to match. _shown holds the last text
 * taken over, so the UI is touched only when the notice changes.
 */
#include "app/SaveProblemOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/platform/SaveProblem.h"

namespace {

// Above everything the game draws.
constexpr int SORTING_ORDER = 32000;
constexpr float BANNER_HEIGHT = 22;

engine::ui::RectTransform& Element(engine::GameObject& object)
{
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    return rect ? *rect : object.AddComponent<engine::ui::RectTransform>();
}

} // namespace

void SaveProblemOverlay::Create()
{
    engine::GameObject& root = engine::GameObject::Create("Save Problem Overlay");
    engine::DontDestroyOnLoad(root);
    root.AddComponent<SaveProblemOverlay>();
}

void SaveProblemOverlay::Awake()
{
    engine::GameObject& root = gameObject();
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(SORTING_ORDER);
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    // Sizes below are in these units: in a 1280x720 window the scale is 2, and the banner's 22
    // units come to 44 pixels.
    scaler.SetReferenceResolution({ 640, 360 });

    engine::GameObject& banner = engine::GameObject::Create("Banner", root.transform());
    engine::ui::RectTransform& bannerRect = Element(banner);
    // Both anchors lie on the top edge, one at each corner, and the pivot is the banner's own top,
    // so it spans any width and hangs down by its height.
    bannerRect.SetAnchors({ 0, 1 }, { 1, 1 });
    bannerRect.SetPivot({ 0.5f, 1 });
    bannerRect.SetSizeDelta({ 0, BANNER_HEIGHT });
    bannerRect.SetAnchoredPosition({ 0, 0 });
    banner.AddComponent<engine::ui::Image>().SetColor({ 0.55f, 0.08f, 0.08f, 0.9f });

    engine::GameObject& label = engine::GameObject::Create("Notice", banner.transform());
    engine::ui::RectTransform& labelRect = Element(label);
    labelRect.SetAnchors({ 0, 0 }, { 1, 1 });
    labelRect.SetSizeDelta({ -12, 0 });
    auto& text = label.AddComponent<engine::ui::Text>();
    text.SetFontSize(11);
    text.SetColor({ 1, 1, 1, 1 });
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetSupportRichText(false);

    _banner = engine::Ref<engine::GameObject>(&banner);
    _text = engine::Ref<engine::ui::Text>(&text);
    // Hidden to agree with a still empty _shown: while there is no notice, Update returns early
    // and would not hide it.
    banner.SetActive(false);
}

void SaveProblemOverlay::Update()
{
    std::string notice = SaveProblem::Notice();
    if (notice == _shown)
        return;
    _shown = std::move(notice);
    if (engine::ui::Text* text = _text.Get())
        text->SetText(_shown);
    if (engine::GameObject* banner = _banner.Get())
        banner->SetActive(!_shown.empty());
}

bool SaveProblemOverlay::IsShown() const
{
    const engine::GameObject* banner = _banner.Get();
    return banner && banner->activeSelf();
}
