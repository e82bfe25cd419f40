/*
 * Poses the bound camera from the clips of a track. ProcessFrame first applies the clips that have
 * weight, each at the progress its easing gives, and only if there were none does it look for a
 * finished clip to hold.
 */
#include "world/camera/CameraRegionPlayableMixerBehaviour.h"

#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TimelineMixerInput.h"
#include "engine/render/Camera.h"
#include "pet/camera/CameraExtensions.h"
#include "world/camera/CameraRegionPlayableBehaviour.h"

namespace {

void Apply(engine::Camera& camera, const CameraRegionPlayableBehaviour& behaviour, float progress)
{
    // With either region missing the camera keeps its pose.
    const CameraRegion* from = behaviour.from.Get();
    const CameraRegion* to = behaviour.to.Get();
    if (!from || !to)
        return;
    CameraExtensions::RegionLerp(camera, *from, *to, progress);
}

} // namespace

// With linear easing, 0.5 seconds into a 2 second clip gives 0.25.
float CameraRegionPlayableMixerBehaviour::Progress(const engine::TimelineMixerInput& input)
{
    const auto* behaviour = static_cast<const CameraRegionPlayableBehaviour*>(input.behaviour);
    const Easing::Type tween = behaviour ? behaviour->tween : Easing::Type::Linear;
    // Avoids dividing by zero and goes straight to the end of the curve.
    if (input.duration <= 0)
        return Easing::Ease(tween, 0.f, 1.f, 1.f);
    return Easing::Ease(tween, 0.f, 1.f, static_cast<float>(input.localTime / input.duration));
}

void CameraRegionPlayableMixerBehaviour::ProcessFrame(std::span<const engine::TimelineMixerInput> inputs, engine::Object* binding)
{
    auto* camera = dynamic_cast<engine::Camera*>(binding);
    if (!camera)
        return;
    bool applied = false;
    for (const engine::TimelineMixerInput& input : inputs) {
        if (input.weight <= 0 || !input.behaviour)
            continue;
        Apply(*camera, *static_cast<const CameraRegionPlayableBehaviour*>(input.behaviour), Progress(input));
        // Set even when Apply returned early for a missing region, so such a clip still keeps an
        // earlier one from being held.
        applied = true;
    }
    if (applied)
        return;
    // No clip plays now: the one that ended last holds its end pose.
    const engine::TimelineMixerInput* ended = nullptr;
    for (const engine::TimelineMixerInput& input : inputs) {
        // Clips that end after the current time are still ahead or running and have no end pose to
        // hold.
        if (!input.behaviour || !input.clip || input.clip->end() > input.time)
            continue;
        // With clips ending at 2 and 5, time 3 holds the first and time 6 the second. On a tie the
        // later input wins.
        if (!ended || input.clip->end() >= ended->clip->end())
            ended = &input;
    }
    if (ended)
        Apply(*camera, *static_cast<const CameraRegionPlayableBehaviour*>(ended->behaviour),
            Easing::Ease(static_cast<const CameraRegionPlayableBehaviour*>(ended->behaviour)->tween, 0.f, 1.f, 1.f));
}
