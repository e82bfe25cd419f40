/*
 * Draws and clears on demand, through the pipeline's full-screen draw or direct GL calls. Blit and
 * Clear turn a null destination into the pipeline's screen target, and both clears end by
 * invalidating the pipeline's state.
 */
#include "engine/render/Graphics.h"

#include "engine/render/GlBackend.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material)
{
    if (!gl::HasContext())
        return;
    RenderTexture* target = destination ? destination : RenderPipeline::ScreenTarget();
    if (!target)
        return;
    Material& through = material ? *material : RenderPipeline::CopyMaterial();
    // Sampling the texture being drawn into is undefined in GL, so read from a copy.
    if (source == target) {
        // Two passes: a plain copy into the temporary, then the material pass back into the
        // target. The temporary is released only after the second pass has read it.
        RenderTexture& copy = RenderTexture::GetTemporary(target->width(), target->height(), 0);
        if (copy.BindAsTarget())
            RenderPipeline::DrawFullScreen(RenderPipeline::CopyMaterial(), source);
        if (target->BindAsTarget())
            RenderPipeline::DrawFullScreen(through, &copy);
        RenderTexture::ReleaseTemporary(copy);
    } else if (target->BindAsTarget()) {
        RenderPipeline::DrawFullScreen(through, source);
    }
    target->MarkRendered();
}

void Graphics::Clear(RenderTexture* destination, const glm::vec4& color)
{
    RenderTexture* target = destination ? destination : RenderPipeline::ScreenTarget();
    if (target && gl::HasContext()) {
        target->Clear(color);
        RenderPipeline::InvalidateState();
    }
}

void Graphics::ClearDepth(RenderTexture* destination)
{
    if (!RenderPipeline::BindTarget(destination))
        return;
    // glClear obeys the scissor box and the depth write mask, so leftover state could otherwise
    // leave old depth in place.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    glClearStencil(0);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    RenderPipeline::InvalidateState();
}

void Graphics::Finish()
{
    if (gl::HasContext())
        glFinish();
}

bool Graphics::HasContext() { return gl::HasContext(); }

} // namespace engine
