/*
 * Connects the camera track to the timeline by registering two factories under TYPE, one for clip
 * behaviours and one for the mixer.
 */
#include "world/camera/CameraRegionPlayableTrack.h"

#include "engine/anim/TimelineTrackTypes.h"
#include "world/camera/CameraRegionPlayableClip.h"

std::unique_ptr<CameraRegionPlayableBehaviour> CameraRegionPlayableClip::CreatePlayable() const
{
    // The copy is independent of the clip, so it can outlive the temporary clip used in Register.
    return std::make_unique<CameraRegionPlayableBehaviour>(templateBehaviour);
}

std::unique_ptr<CameraRegionPlayableMixerBehaviour> CameraRegionPlayableTrack::CreateTrackMixer()
{
    return std::make_unique<CameraRegionPlayableMixerBehaviour>();
}

void CameraRegionPlayableTrack::Register()
{
    // Behaviours made here come from a default clip, so they start with empty regions and linear
    // easing.
    engine::TimelineTrackTypes::Register(TYPE,
        {
            [] { return std::unique_ptr<engine::TimelineBehaviour>(CameraRegionPlayableClip {}.CreatePlayable()); },
            [] { return std::unique_ptr<engine::TimelineMixer>(CreateTrackMixer()); },
        });
}
