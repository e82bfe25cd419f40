#pragma once

#include "engine/core/Ref.h"
#include "foundation/time/AbstractTimeManagerComponent.h"

namespace engine {
class ParticleSystem;
}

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
