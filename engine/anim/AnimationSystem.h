#pragma once

#include "engine/anim/Forward.h"
#include "engine/core/EngineSystem.h"

#include <vector>

namespace engine {

class PlayableDirector;

// Advances the enabled animators, then the playing timelines, then the particle systems, once per
// frame after the routines. Components join when enabled and leave when disabled; one that joins
// while the others are being advanced is first advanced in the next frame.
class AnimationSystem final : public EngineSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::Animation;
    // The running engine's animation system (installed with the run's systems).
    static AnimationSystem& Instance();

    void AfterUpdate() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(PlayableDirector& director);
    void Remove(PlayableDirector& director);
    void Add(ParticleSystem& particles);
    void Remove(ParticleSystem& particles);

    int animatorCount() const { return _animators.live; }
    int directorCount() const { return _directors.live; }
    int particleSystemCount() const { return _particles.live; }

private:
    template<typename T> struct Members {
        std::vector<T*> entries;
        int live = 0;
        bool holesLeft = false;

        void Add(T& member);
        void Remove(T& member);
        void Compact();
    };

    Members<Animator> _animators;
    Members<PlayableDirector> _directors;
    Members<ParticleSystem> _particles;
};

} // namespace engine
