#pragma once

#include "engine/render/Forward.h"

#include <cstdint>

namespace engine {

// The drawing behind cameras and blits. Everything here needs an open graphics context and does
// nothing without one.
class RenderPipeline {
public:
    // Draws one camera into its target (or the screen): clear, sky, renderers sorted by queue
    // (opaque by material, transparent back to front by sorting order then distance), then its image effects.
    static void RenderCamera(Camera& camera);

    // Draws a full-screen quad through `material` into the bound target; `mainTexture` replaces the
    // material's "_MainTex" for the draw.
    static void DrawFullScreen(Material& material, Texture* mainTexture);

    // A plain copy through "Hidden/Blit".
    static Material& CopyMaterial();

    // The render texture that stands for the screen (made by the graphics context).
    static RenderTexture* ScreenTarget();
    static void SetScreenTarget(RenderTexture* screen);
    // Binds a target for drawing: the given texture, or the screen for null. False when there is none.
    static bool BindTarget(RenderTexture* target);

    // Draw calls issued since the last reset (for tests and benchmarks).
    static std::uint64_t drawCallCount();
    static void ResetDrawCallCount();

    // On by default: large meshes drawn with culling leave out the stretches of triangles that face
    // the culled way before GL sees them (the picture is the same; a software rasteriser would
    // otherwise transform, clip and set up every one of them only to cull it). Off for comparisons,
    // until the run ends.
    static void SetSkipsBackFaces(bool skip);

    // Forgets the GL state the pipeline assumes (after other code touched GL).
    static void InvalidateState();
};

} // namespace engine
