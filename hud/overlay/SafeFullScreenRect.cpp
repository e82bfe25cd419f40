#include "hud/overlay/SafeFullScreenRect.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/SafeArea.h"
#include "foundation/ui/RectTransformExtension.h"

#include <algorithm>

float SafeFullScreenRect::TopInset(float screenHeight, float safeAreaTop, float canvasScale)
{
    const float pixels = std::max(0.0f, screenHeight - safeAreaTop);
    return canvasScale > 0 ? pixels / canvasScale : pixels;
}

void SafeFullScreenRect::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    FrameDelayedCallback([this] { Apply(); });
}

// The safe area's rectangle is measured from the bottom left: its top inset is what lies above its
// top edge, and the rectangle is laid out in canvas units, screen pixels over the canvas's scale.
void SafeFullScreenRect::Apply()
{
    _rect = engine::Ref(gameObject().GetComponent<engine::ui::RectTransform>());
    engine::ui::Canvas* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    _canvas = engine::Ref(canvas);
    _scaler = engine::Ref(canvas ? canvas->rootCanvas().gameObject().GetComponent<engine::ui::CanvasScaler>() : nullptr);
    if (!_rect)
        return;
    const engine::ui::Rect safe = engine::ui::SafeArea::Get();
    const float scale = canvas ? canvas->rootCanvas().scaleFactor() : 1.0f;
    const float inset = TopInset(static_cast<float>(engine::Screen::height()), safe.yMax(), scale);
    RektTransform::RectTransformExtension::SetTop(*_rect, -inset);
}
