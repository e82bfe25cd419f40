#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"

#include <algorithm>
#include <vector>

namespace engine {

RenderSystem::RenderSystem(GraphicsContext& context)
    : _context(context)
{
}

void RenderSystem::BeginFrame() { _context.BeginFrame(); }

void RenderSystem::Render()
{
    // A camera's render may enable or disable others (or itself), so draw from a snapshot.
    std::vector<Ref<Camera>> cameras;
    for (Camera* camera : Camera::allCameras())
        cameras.emplace_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth() < b->depth(); });
    for (const auto& camera : cameras)
        if (camera && camera->isActiveAndEnabled())
            camera->Render();
    _context.Present();
    ++_framesRendered;
}

} // namespace engine
