/*
 * Copies the picture to the destination first, then clears the depth there, not in the source.
 */
#include "world/camera/StencilBufferClear.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

void StencilBufferClear::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination)
{
    engine::Graphics::Blit(&source, destination);
    engine::Graphics::ClearDepth(destination);
}
