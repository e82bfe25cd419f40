#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/anim/Particle.h"
#include "engine/anim/ParticleBurst.h"
#include "engine/anim/ParticleMaterial.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <random>
#include <vector>

namespace engine {

enum class ParticleSimulationSpace { Local = 0, World = 1 };
// Where particles start and which way they fly: from the centre along +Z, from inside a sphere outwards,
// or from a disc in the XY plane in a cone around +Z.
enum class ParticleShape { Point = 0, Sphere = 1, Cone = 2 };
enum class ParticleStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

// A headless particle emitter. While playing it emits at `rateOverTime` per second and in bursts over
// cycles of `duration` seconds (repeated when looping); every frame after the animators it moves its
// particles by their velocity and gravity, ages them and drops those past their lifetime. Time is the
// scaled frame time times the playback speed. The renderer draws GetLiveParticles() with material().
class ParticleSystem final : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    void Fields(FieldVisitor& visitor) override;

    // Starts (or restarts) emitting from the start of a cycle; particles alive stay.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear() { _particles.clear(); }
    // Emits `count` particles at once, playing or not (capped at the maximum).
    void Emit(int count);

    // Emitting (until Stop or the end of a cycle that does not loop).
    bool isPlaying() const { return _emitting; }
    bool isEmitting() const { return _emitting; }
    // Emitting or with particles still alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return _time; }

    float playbackSpeed() const { return _playbackSpeed; }
    void SetPlaybackSpeed(float speed) { _playbackSpeed = speed; }

    // Advances the system by `deltaSeconds` times the playback speed; the animation system calls it
    // every frame with the scaled frame time.
    void Simulate(float deltaSeconds);

    const std::vector<Particle>& particles() const { return _particles; }
    // The live particles in world space, sized and coloured for their age; `out` is replaced.
    void GetLiveParticles(std::vector<LiveParticle>& out) const;

    ParticleMaterial& material() { return _material; }
    const ParticleMaterial& material() const { return _material; }

    // Settings (saved fields).
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    glm::vec2 startLifetime { 5, 5 }; // min, max seconds
    glm::vec2 startSpeed { 5, 5 };
    glm::vec2 startSize { 1, 1 };
    glm::vec4 startColor { 1 };
    float gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25; // degrees, Cone
    AnimationCurve sizeOverLifetime;  // multiplier over 0..1 of the lifetime; empty: 1
    Gradient colorOverLifetime;       // multiplier over 0..1 of the lifetime; empty: white

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    void EmitOne();
    float RandomBetween(glm::vec2 range);
    float Random01();
    glm::vec3 RandomDirection();

    ParticleMaterial _material;
    float _playbackSpeed = 1;
    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _cycleStart = false; // the next step includes time 0 of the cycle (bursts there)
    float _time = 0;
    float _emitCarry = 0;
    std::mt19937 _random;
    bool _seeded = false;
    int _systemSlot = -1;
};

} // namespace engine
