#pragma once

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "foundation/time/AbstractTimeManagerComponent.h"

// Drives the particle system on its object with the time-layer speeds, every frame and on changes.
class ParticleSystemTimeHelper : public AbstractTimeManagerComponent {
public:
    void Set() override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
};
