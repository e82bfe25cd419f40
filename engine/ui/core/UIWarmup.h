#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine::ui {

// Draws graphics ahead of their first real draw, switched on or not, so that the GL programs and the
// driver's compiled variants for their materials, textures and target are made then rather than in
// the frame that first shows them. A compile costs a frame of its own (a new variant is a few hundred
// million instructions on a software rasteriser), so a warm-up draws one stand-in a frame, in a frame
// no other warm-up has drawn in (TakeTurn). Nothing without a graphics context.
class UIWarmup {
public:
    // A scene's first four seconds make its own programs and hold the main scene's start flight (its
    // frames two to three times as long as at rest): no warm-up draws in them.
    static constexpr std::uint64_t SCENE_START_FRAMES = 120;

    // A quad drawn with what `like` draws with (its material, texture and colour), at its place and
    // size, under a canvas-group alpha of `alpha`.
    struct StandIn {
        Ref<Graphic> like;
        float alpha = 1;
    };
    // The forms graphics show in: as they are, or also half faded (a canvas group's fade, which draws
    // an opaque graphic with the blending form of its material).
    enum class Forms { AsShown, AsShownAndFading };

    // A stand-in for each material and texture among `graphics`, opaque or not, at the place of the
    // first graphic using it, in each of `forms`: a graphic may draw nothing yet (a text without its
    // line, characters still hidden).
    static std::vector<StandIn> StandIns(const std::vector<Graphic*>& graphics, Forms forms);
    // Draws `standIns` (those whose graphic is still there), batched as `canvas` batches them, and
    // whatever else `camera` sees, through `camera` into `target` (the screen for null). The camera
    // keeps its own target.
    static void Draw(std::span<const StandIn> standIns, Canvas& canvas, Camera& camera, RenderTexture* target);
    // The same for the stand-ins of a screen overlay canvas, as the UI's overlay camera draws them
    // (the whole screen), into `target`: a picture of the screen's kind, of any size.
    static void DrawOverlay(std::span<const StandIn> standIns, Canvas& canvas, RenderTexture& target);
    // A small picture of the screen's kind and shape, for DrawOverlay; a warm-up gives it back as it ends.
    static std::unique_ptr<RenderTexture> ScreenPicture();

    // Whether a warm-up may draw now, in which case this frame's turn is taken: one warm-up draw a
    // frame among them all, and none before `earliestFrame` (Time::FrameCount()).
    static bool TakeTurn(std::uint64_t earliestFrame);
    // The warm-up draws made so far in this run (Draw and DrawOverlay, with a graphics context), for
    // tests that check when a warm-up draws and when it has ended.
    static std::uint64_t DrawsMade();
};

} // namespace engine::ui
