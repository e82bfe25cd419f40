#pragma once

#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <vector>

namespace engine::ui {

// Draws graphics once ahead of their first real draw, switched on or not, so that the GL programs
// and the driver's compiled variants for their materials, textures and target are made then rather
// than in the frame that first shows them. Nothing without a graphics context.
class UIWarmup {
public:
    // Draws what `graphics` draw with, batched as `canvas` batches them: a quad for each material and
    // texture among them, at the place of the first graphic using it, fully opaque and half
    // transparent (so that both forms of the canvas's materials are made); and whatever else `camera`
    // sees, through `camera` into `target` (the screen for null). The camera keeps its own target.
    static void Draw(const std::vector<Graphic*>& graphics, Canvas& canvas, Camera& camera, RenderTexture* target);
    // The same for the graphics of a screen overlay canvas, as the UI's overlay camera draws them, into
    // a picture of the screen's size and kind.
    static void DrawOverlay(const std::vector<Graphic*>& graphics, Canvas& canvas);
};

} // namespace engine::ui
