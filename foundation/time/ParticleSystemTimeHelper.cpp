/*
 * Finds the particle system once, at creation, and hands it the effective speed then, on speed
 * changes and in each frame hook; without a particle system the component destroys itself.
 */
#include "foundation/time/ParticleSystemTimeHelper.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void ParticleSystemTimeHelper::OnCreated()
{
    AbstractTimeManagerComponent::OnCreated();
    _particleSystem = engine::Ref(gameObject().GetComponent<engine::ParticleSystem>());
    if (!_particleSystem) {
        engine::Log::Error("ParticleSystemTimeHelper needs ParticleSystem component", this);
        engine::Destroy(*this);
        return;
    }
    Set();
}

void ParticleSystemTimeHelper::OnFrame()
{
    AbstractTimeManagerComponent::OnFrame();
    // Replaces a playback speed that other code has set since the last frame.
    Set();
}

void ParticleSystemTimeHelper::Set()
{
    if (engine::ParticleSystem* target = _particleSystem.Get())
        target->SetPlaybackSpeed(EffectiveSpeed());
}
