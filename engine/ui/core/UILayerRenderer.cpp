/*
 * Turns the canvas batches that UISystem filed under this object's layer into draw items, one per
 * batch part. Both methods fetch the batches anew on each call, so they show what BuildBatches
 * last produced. The items point at meshes the batches hold and must not outlive them.
 */
#include "engine/ui/core/UILayerRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasBatch.h"
#include "engine/ui/core/UISystem.h"

namespace engine::ui {

Bounds UILayerRenderer::bounds() const
{
    UISystem* system = UISystem::Find();
    bool any = false;
    Bounds result(transform().position(), glm::vec3(0));
    if (!system)
        return result;
    for (CanvasBatch* batch : system->BatchesForLayer(gameObject().layer())) {
        if (batch->vertexCount() == 0)
            continue;
        Bounds world = batch->mesh().bounds().Transformed(batch->canvasToWorld());
        // The first batch replaces the starting point instead of joining it; otherwise this
        // object's own position would stretch the bounds.
        if (!any)
            result = world;
        else
            result.Encapsulate(world);
        any = true;
    }
    return result;
}

void UILayerRenderer::CollectDraws(const Camera& camera, std::vector<engine::DrawItem>& draws)
{
    UISystem* system = UISystem::Find();
    if (!system)
        return;
    bool overlayCamera = system->IsOverlayCamera(camera);
    int order = 0;
    for (CanvasBatch* batch : system->BatchesForLayer(gameObject().layer())) {
        // Counted before the skips, so a batch keeps its place in the layer's order whichever
        // others are left out.
        ++order;
        Canvas* canvas = batch->canvas().Get();
        if (!canvas || batch->parts().empty())
            continue;
        Canvas& root = canvas->rootCanvas();
        Camera* own = root.EventCamera();
        // A camera canvas with no camera falls back to overlay, the same rule by which
        // BuildBatches picks its layer.
        bool drawsAsOverlay
            = root.renderMode() == RenderMode::ScreenSpaceOverlay || (root.renderMode() == RenderMode::ScreenSpaceCamera && !own);
        if (drawsAsOverlay != overlayCamera)
            continue;
        if (root.renderMode() == RenderMode::ScreenSpaceCamera && own && own != &camera)
            continue;
        for (std::size_t i = 0; i < batch->parts().size(); ++i) {
            engine::DrawItem item;
            item.mesh = &batch->mesh();
            item.subMesh = static_cast<int>(i);
            item.material = batch->parts()[i].material;
            item.mainTexture = batch->parts()[i].texture;
            item.objectToWorld = batch->canvasToWorld();
            // Overlays stack in canvas order; the others sort with the scene by their canvas's order.
            item.sortingOrder = drawsAsOverlay ? order : canvas->sortingCanvas().sortingOrder();
            draws.push_back(item);
        }
    }
}

} // namespace engine::ui
