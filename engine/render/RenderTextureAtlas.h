#pragma once

// Private to the render backend: shared drawing pages for small render textures.
//
// Each change of framebuffer ends a rasteriser pass, and on a software rasteriser every pass (and
// every mip level a mipmap rebuild makes) is a round trip through all its threads. Cameras that
// redraw small render textures therefore draw into tiles of one shared page instead: many cameras
// make one pass, one mipmap rebuild serves every tile, and each tile's levels are then copied into
// its own texture. The render textures keep their own storage, so sampling, wrapping, reading back
// and drawing into them directly behave exactly as before; the page only stands in while drawing.

#include "engine/render/Forward.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class RenderTextureAtlas {
public:
    // Whether the context can copy between textures (needed to draw through a page).
    static bool Available();
    // Whether `texture` can be drawn through a page: power-of-two sides up to MAX_TILE_SIZE.
    static bool Accepts(const RenderTexture& texture);

    // Binds a page framebuffer with a free tile for `texture` and returns the tile's lower-left corner
    // in the page; the caller draws into the tile (viewport and scissor offset by it). The picture
    // reaches `texture` at the next Resolve(). False when no tile can be had.
    static bool Begin(RenderTexture& texture, glm::ivec2& tileOrigin);

    // Rebuilds page mip levels where needed and copies every drawn tile into its texture.
    static void Resolve();
    // Resolve() when `texture` has a drawn tile waiting.
    static void ResolveFor(const RenderTexture& texture);
    // Drops `texture`'s waiting tile (the texture is going away or losing its storage).
    static void Forget(const RenderTexture& texture);

    // On by default; off (for comparisons, until the run ends), every camera draws straight into its
    // own texture.
    static void SetEnabled(bool enabled);

    // Deletes the pages (their GPU names belong to the closing context).
    static void Reset();

    static constexpr int MAX_TILE_SIZE = 256;
};

} // namespace engine
