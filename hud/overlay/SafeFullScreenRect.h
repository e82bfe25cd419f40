#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// Keeps a full-screen rectangle's top edge below the screen's notch: one frame after it starts, its
// top edge moves down by the safe area's top inset, in the canvas's units.
class SafeFullScreenRect : public AbstractBehaviour {
public:
    // The top inset of the safe area in pixels, over the canvas's scale.
    static float TopInset(float screenHeight, float safeAreaTop, float canvasScale);

protected:
    void OnFirstFrame() override;

private:
    void Apply();

    engine::Ref<engine::ui::RectTransform> _rect;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::CanvasScaler> _scaler;
};
