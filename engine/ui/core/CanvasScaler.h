#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Forward.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::ui {

enum class ScaleMode : std::int32_t {
    ConstantPixelSize = 0,   // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize = 1, // the reference resolution is stretched to the screen
    ConstantPhysicalSize = 2 // one canvas unit keeps its size in inches (from the screen's dpi)
};

enum class ScreenMatchMode : std::int32_t {
    MatchWidthOrHeight = 0, // blend of width and height matching by `matchWidthOrHeight` (0 width, 1 height)
    Expand = 1,             // the whole reference resolution stays visible
    Shrink = 2,             // the reference resolution covers the whole screen
};

// Sets the scale factor of the root canvas on its object once per frame, before layout.
class CanvasScaler : public Component {
public:
    CanvasScaler() = default;

    ScaleMode uiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { _uiScaleMode = mode; }
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }
    glm::vec2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution) { _referenceResolution = resolution; }
    ScreenMatchMode screenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _screenMatchMode = mode; }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
    float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    float defaultSpriteDpi() const { return _defaultSpriteDpi; }

    // The factor for a screen of this size (in pixels) and density.
    float ComputeScaleFactor(glm::vec2 screenSize, float dpi) const;
    // Applies the factor to the canvas on this object.
    void Handle();

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1;
    glm::vec2 _referenceResolution { 800, 600 };
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0;
    float _referencePixelsPerUnit = 100;
    float _defaultSpriteDpi = 96;
};

} // namespace engine::ui
