#pragma once

#include "engine/render/ImageEffect.h"

// Clears the depth buffer (with its stencil) after its camera has drawn, so that what later cameras
// draw into the same target is not hidden by it; the picture passes on unchanged.
class StencilBufferClear final : public engine::ImageEffect {
public:
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) override;
};
