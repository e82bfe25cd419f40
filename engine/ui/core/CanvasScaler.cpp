/*
 * Turns the screen's size and density into one scale factor and hands it to the canvas on the same
 * object. ComputeScaleFactor only calculates from its arguments and the settings, while Handle
 * feeds it the current screen and writes the result. The settings' setters just store, so a change
 * reaches the canvas at the next Handle.
 */
#include "engine/ui/core/CanvasScaler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize, float dpi) const
{
    switch (_uiScaleMode) {
    case ScaleMode::ScaleWithScreenSize: {
        // Guards the division below and the logarithms after it.
        if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0)
            return 1;
        glm::vec2 ratio = screenSize / _referenceResolution;
        switch (_screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending in log space treats halving and doubling alike.
            float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
            // With a reference of 800x600 and a screen of 1600x600 the ratios are 2 and 1, their
            // logs 1 and 0. A match of 0.5 gives 2^0.5, about 1.41.
            float logWidth = std::log2(ratio.x);
            float logHeight = std::log2(ratio.y);
            return std::exp2(logWidth + (logHeight - logWidth) * match);
        }
        }
    }
    // An unknown density counts as 96, so 192 dpi against a default of 96 gives 2.
    case ScaleMode::ConstantPhysicalSize: return (dpi > 0 ? dpi : 96) / (_defaultSpriteDpi > 0 ? _defaultSpriteDpi : 96);
    case ScaleMode::ConstantPixelSize:
    default: return _scaleFactor;
    }
}

void CanvasScaler::Handle()
{
    auto* canvas = GetComponent<Canvas>();
    // A nested canvas is left untouched.
    if (!canvas || !canvas->isRootCanvas())
        return;
    // A world-space canvas does not follow the screen, and its reference pixels per unit are left
    // as they were.
    if (canvas->renderMode() == RenderMode::WorldSpace) {
        canvas->SetScaleFactor(1);
        return;
    }
    canvas->SetScaleFactor(
        ComputeScaleFactor(glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), Screen::dpi()));
    canvas->SetReferencePixelsPerUnit(_referencePixelsPerUnit);
}

void CanvasScaler::OnEnable() { Handle(); }

void CanvasScaler::OnDisable()
{
    if (auto* canvas = GetComponent<Canvas>())
        canvas->SetScaleFactor(1);
}

void CanvasScaler::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_uiScaleMode", _uiScaleMode);
    visitor.Field("_scaleFactor", _scaleFactor);
    visitor.Field("_referenceResolution", _referenceResolution);
    visitor.Field("_screenMatchMode", _screenMatchMode);
    visitor.Field("_matchWidthOrHeight", _matchWidthOrHeight);
    visitor.Field("_referencePixelsPerUnit", _referencePixelsPerUnit);
    visitor.Field("_defaultSpriteDpi", _defaultSpriteDpi);
}

} // namespace engine::ui
