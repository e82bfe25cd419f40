#pragma once

#include "engine/render/Forward.h"

#include <glm/glm.hpp>

namespace engine {

// Immediate drawing outside cameras. Without a graphics context these do nothing.
class Graphics {
public:
    // Draws `source` over the whole of `destination` through `material` (its "_MainTex" set to the
    // source for the pass), or a plain copy without one. A null destination is the screen.
    // A source that is also the destination is copied to a temporary first.
    static void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr);
    // Fills a render texture (null: the screen) with a colour and clears its depth.
    static void Clear(RenderTexture* destination, const glm::vec4& color);
    // Clears only depth and stencil of the target a camera last drew into.
    static void ClearDepth(RenderTexture* destination);
    // Makes GPU work finish (timing, readbacks).
    static void Finish();
    // Whether a graphics context is open, so that drawing does something.
    static bool HasContext();
};

} // namespace engine
