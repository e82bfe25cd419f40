/*
 * Moves the satellite along its own right axis each frame, puts it back at the start when the pass
 * time is up, and sets the volume from where it is. Movement and volume go on whether or not the
 * background is viewed; only Blip asks about the view and the egg, each time a beep is due.
 */
#include "world/props/SpaceStationBackgroundSceneSatellite.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/tween/Easing.h"
#include "world/props/BackgroundEggGrant.h"

#include <algorithm>
#include <cmath>

namespace {

float GameTime() { return static_cast<float>(engine::Time::TimeSinceStart()); }

} // namespace

void SpaceStationBackgroundSceneSatellite::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!_audioSource)
        _audioSource = engine::Ref(GetComponent<engine::audio::AudioSource>());
    _startPosition = transform().localPosition();
    // Has to come before the shift below, because it writes the start position and would undo it.
    ResetPass();
    // Out of sight until the first pass begins with the first reset.
    transform().SetLocalPosition(transform().localPosition() + transform().right() * FIRST_PASS_SHIFT);
}

void SpaceStationBackgroundSceneSatellite::ResetPass()
{
    transform().SetLocalPosition(_startPosition);
    // At speed 25 a pass of 60 seconds covers about 1500 units.
    _nextResetTime = GameTime() + PASS_TIME;
}

void SpaceStationBackgroundSceneSatellite::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (GameTime() > _nextResetTime)
        ResetPass();
    engine::Transform& own = transform();
    own.SetLocalPosition(own.localPosition() + own.right() * (SPEED * engine::Time::DeltaTime()));
    if (engine::audio::AudioSource* source = _audioSource.Get()) {
        // Nearness is 1 at x = -80 and falls to 0 at 65 units away: at x = -47.5 it is 0.5, which
        // gives a volume of 0.25, and beyond -145 or -15 the satellite is silent.
        const float nearness = 1.f - std::clamp(std::abs(LOUDEST_X - own.localPosition().x) / HEARD_WITHIN, 0.f, 1.f);
        source->SetVolume(Easing::Ease(Easing::Type::Linear, 0, MAX_VOLUME, nearness));
    }
    if (GameTime() > _nextBlipTime)
        Blip();
}

void SpaceStationBackgroundSceneSatellite::Blip()
{
    if (BackgroundEggGrant::IsViewingBackground() && !BackgroundEggGrant::IsUnlocked(EggID::Tech))
        if (engine::audio::AudioSource* source = _audioSource.Get())
            source->PlayOneShot();
    // Set even when no sound was played, and counted from now, so a slow frame delays later beeps
    // and does not bunch them.
    _nextBlipTime = GameTime() + BLIP_INTERVAL;
}

void SpaceStationBackgroundSceneSatellite::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_audioSource", _audioSource);
}
