#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"
#include "engine/ui/core/Rect.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine::ui {

class CanvasBatch;

// One graphic to draw: its mesh in its own space, placed by `localToWorld`, tinted by `alpha` and clipped
// (when `clip` is set) to a rectangle in the space of the canvas that draws it.
struct CanvasDrawItem {
    Ref<Graphic> graphic;
    glm::mat4 localToWorld { 1 };
    float alpha = 1;
    std::optional<Rect> clip;
};

// The graphics of one sorting canvas (a root canvas, or a nested one that overrides sorting), in draw order.
struct CanvasDrawList {
    Ref<Canvas> canvas;
    int sortingOrder = 0;
    std::vector<CanvasDrawItem> items;
};

// Runs the UI before every frame is drawn: canvas scaling and screen placement, queued layout passes,
// mesh rebuilds of marked graphics and the draw lists; then draws them through the renderer.
// Installed with the run's systems.
class UISystem final : public EngineSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::UiLayout;
    static UISystem& Instance();
    // Null when no runtime exists or it has no UI system.
    static UISystem* Find();

    // Canvases register themselves when enabled; dead or disabled ones drop out on the next frame.
    void AddCanvas(Canvas& canvas);
    void QueueLayout(RectTransform& root);
    std::vector<Ref<RectTransform>> TakeLayoutQueue();

    // Scaling, placement, layout, mesh rebuilds and draw lists, as before drawing a frame. Tests call it
    // to read the layout without a renderer.
    void UpdateCanvases();

    // Sorted by draw order: world and camera canvases by sorting order, then the overlay canvases after
    // them in the same order.
    const std::vector<CanvasDrawList>& DrawLists() const { return _drawLists; }
    // Puts lists into that order: canvases under a world or camera root before those under an overlay
    // root, each part by sorting order, lists of the same order as they came.
    static void SortDrawLists(std::vector<CanvasDrawList>& lists);
    // The root canvases in use (enabled and active), in registration order.
    std::vector<Canvas*> ActiveCanvases();

    // Turns the draw lists into meshes for the renderer and makes sure the hidden renderers and the
    // overlay camera exist; BeforeRender does it while a graphics context is open.
    void BuildBatches();
    // The batches of the canvases on a layer (overlay canvases count as the overlay layer), in draw order.
    std::vector<CanvasBatch*> BatchesForLayer(int layer);
    bool IsOverlayCamera(const Camera& camera) const;

    void BeforeRender() override;

    UISystem();
    ~UISystem() override;

private:
    void Walk(Canvas& root);
    void EnsureRenderers();

    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<RectTransform>> _layoutQueue;
    std::vector<CanvasDrawList> _drawLists;
    std::vector<std::unique_ptr<CanvasBatch>> _batches; // one per draw list
    std::vector<int> _batchLayers;
    std::vector<Ref<GameObject>> _layerRenderers;
    Ref<GameObject> _overlayCamera;
};

} // namespace engine::ui
