#pragma once

#include "engine/render/Renderer.h"

namespace engine::ui {

// Hands the render pipeline the canvases of one layer: world-space canvases to every camera that
// sees the layer, screen-space-camera canvases to their own camera, and (on the overlay layer)
// overlay canvases to the UI's overlay camera. The UI system keeps one on a hidden object per layer
// in use.
class UILayerRenderer final : public Renderer {
public:
    // The layer of the overlay camera and its renderer; no game object should use it.
    static constexpr int OVERLAY_LAYER = 31;

    UILayerRenderer() = default;

    Bounds bounds() const override;
    void CollectDraws(const Camera& camera, std::vector<engine::DrawItem>& draws) override;
};

} // namespace engine::ui
