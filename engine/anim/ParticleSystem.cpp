/*
 * Emits, moves and retires particles, and hands them out in world space for drawing. Enabling the
 * component registers it with the animation system, and disabling it unregisters it and clears its
 * particles. Simulate first ages the existing particles, then emits new ones from bursts and from
 * a steady rate. Positions are kept in the chosen simulation space, which EmitOne, the gravity
 * step and GetLiveParticles must treat alike.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float gravity = 9.81f;
constexpr float pi = 3.14159265358979f;
// Cycles a long frame could pass at most; bursts of older ones are dropped.
constexpr int maxBurstCycles = 8;

} // namespace

void ParticleMaterial::Fields(FieldVisitor& visitor)
{
    visitor.Field("texture", texture);
    visitor.Field("tintColor", tintColor);
    visitor.Field("blend", blend);
}

void ParticleBurst::Fields(FieldVisitor& visitor)
{
    visitor.Field("time", time);
    visitor.Field("count", count);
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem()
{
    // The runtime and its system are checked first, since either may be gone by the time the
    // component is destroyed.
    if (_systemSlot >= 0 && Runtime::Exists())
        if (auto* system = Runtime::Current().GetSystem<AnimationSystem>())
            system->Remove(*this);
}

void ParticleSystem::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("duration", duration);
    visitor.Field("looping", looping);
    visitor.Field("playOnAwake", playOnAwake);
    visitor.Field("startLifetime", startLifetime);
    visitor.Field("startSpeed", startSpeed);
    visitor.Field("startSize", startSize);
    visitor.Field("startColor", startColor);
    visitor.Field("gravityModifier", gravityModifier);
    visitor.Field("simulationSpace", simulationSpace);
    visitor.Field("maxParticles", maxParticles);
    visitor.Field("rateOverTime", rateOverTime);
    visitor.Field("bursts", bursts);
    visitor.Field("shape", shape);
    visitor.Field("shapeRadius", shapeRadius);
    visitor.Field("shapeAngle", shapeAngle);
    visitor.Field("sizeOverLifetime", sizeOverLifetime);
    visitor.Field("colorOverLifetime", colorOverLifetime);
    visitor.Field("material", _material);
    visitor.Field("playbackSpeed", _playbackSpeed);
}

void ParticleSystem::OnEnable()
{
    AnimationSystem::Instance().Add(*this);
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnDisable()
{
    if (Runtime::Exists())
        if (auto* system = Runtime::Current().GetSystem<AnimationSystem>())
            system->Remove(*this);
    Stop(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play()
{
    // Calling Play while already emitting does not restart the cycle. After a stop it begins again
    // at time 0, and particles still alive are kept.
    if (!_emitting) {
        _time = 0;
        _emitCarry = 0;
        _cycleStart = true;
    }
    _emitting = true;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior)
{
    // Without clearing, the live particles go on moving in Simulate until their lifetimes end.
    _emitting = false;
    _cycleStart = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear)
        _particles.clear();
}

// Works whether or not the system is playing. Requests beyond maxParticles are dropped, not
// queued.
void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
        EmitOne();
}

float ParticleSystem::Random01()
{
    if (!_seeded) {
        // Seeded from the shared source, so a test that seeds it gets the same particles every run.
        _random.seed(static_cast<std::uint32_t>(Services::Rng().Range(0, 0x7fffffff)));
        _seeded = true;
    }
    return std::uniform_real_distribution<float>(0.f, 1.f)(_random);
}

float ParticleSystem::RandomBetween(glm::vec2 range)
{
    // A fixed value draws no random number, so turning it into a range shifts the random sequence
    // for everything drawn after it.
    if (range.x == range.y)
        return range.x;
    return range.x + (range.y - range.x) * Random01();
}

glm::vec3 ParticleSystem::RandomDirection()
{
    // A uniform height z with a uniform angle spreads directions evenly over the sphere, without
    // crowding at the poles. The max keeps rounding from giving the square root a negative input.
    float z = 2 * Random01() - 1;
    float angle = 2 * pi * Random01();
    float radius = std::sqrt(std::max(0.f, 1 - z * z));
    return { radius * std::cos(angle), radius * std::sin(angle), z };
}

void ParticleSystem::EmitOne()
{
    if (static_cast<int>(_particles.size()) >= maxParticles)
        return;
    Particle particle;
    glm::vec3 position(0);
    glm::vec3 direction(0, 0, 1);
    switch (shape) {
    case ParticleShape::Point: break;
    case ParticleShape::Sphere:
        direction = RandomDirection();
        // The cube root fills the volume evenly: half the radius encloses an eighth of the volume,
        // and a draw of 0.125 gives exactly half the radius.
        position = direction * shapeRadius * std::cbrt(Random01());
        break;
    case ParticleShape::Cone: {
        // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        float distance = shapeRadius * std::sqrt(Random01());
        float around = 2 * pi * Random01();
        position = { distance * std::cos(around), distance * std::sin(around), 0 };
        // Particles from the rim lean out by the cone's angle, those from the centre fly straight.
        float lean = shapeRadius > 0 ? glm::radians(shapeAngle) * (distance / shapeRadius) : 0.f;
        // Halfway out with a shapeAngle of 30 degrees, the lean is 15. The direction has unit
        // length, so startSpeed alone sets the speed.
        direction = { std::sin(lean) * std::cos(around), std::sin(lean) * std::sin(around), std::cos(lean) };
        break;
    }
    }
    glm::vec3 velocity = direction * RandomBetween(startSpeed);
    // World particles are converted once at birth and no longer follow the emitter. Local ones
    // stay relative to it and are converted when they are read out.
    if (simulationSpace == ParticleSimulationSpace::World) {
        position = transform().TransformPoint(position);
        velocity = transform().TransformDirection(velocity);
    }
    particle.position = position;
    particle.velocity = velocity;
    // The lower bound keeps the division by lifetime in GetLiveParticles valid.
    particle.lifetime = std::max(RandomBetween(startLifetime), 0.0001f);
    particle.startSize = RandomBetween(startSize);
    particle.startColor = startColor;
    _particles.push_back(particle);
}

void ParticleSystem::Simulate(float deltaSeconds)
{
    const float step = deltaSeconds * _playbackSpeed;
    // The first step after Play goes on even with no time passed, so bursts at time 0 appear at
    // once.
    if (step <= 0 && !_cycleStart)
        return;

    // Old particles move before new ones are emitted, so a new particle keeps age 0 and its
    // starting position for this step.
    if (step > 0 && !_particles.empty()) {
        glm::vec3 pull(0, -gravity * gravityModifier, 0);
        // Gravity points down in the world, so it is turned into local space to match the stored
        // velocities.
        if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0)
            pull = transform().InverseTransformDirection(pull);
        for (auto& particle : _particles) {
            particle.velocity += pull * step;
            particle.position += particle.velocity * step;
            particle.age += step;
        }
        std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    }

    if (!_emitting)
        return;
    const float cycle = std::max(duration, 0.0001f);
    float from = _time;
    float to = _time + std::max(step, 0.f);
    bool includeStart = _cycleStart;
    _cycleStart = false;

    // Bursts whose time falls in (from, to] of some cycle; time 0 counts on the first step of a play.
    long firstCycle = static_cast<long>(std::floor(from / cycle));
    long lastCycle = static_cast<long>(std::floor(to / cycle));
    if (!looping)
        lastCycle = std::min(lastCycle, firstCycle);
    // After a very long step, only the most recent cycles are searched for bursts.
    firstCycle = std::max(firstCycle, lastCycle - maxBurstCycles);
    for (long index = firstCycle; index <= lastCycle; ++index) {
        for (const auto& burst : bursts) {
            float at = static_cast<float>(index) * cycle + burst.time;
            // The open start stops a burst on a step boundary from firing twice. With a cycle of 2
            // and a step from 1.9 to 2.3, a burst at 0.1 is due at 2.1, in cycle 1.
            bool due = (includeStart ? at >= from : at > from) && at <= to;
            if (due && burst.time <= cycle)
                Emit(burst.count);
        }
    }

    // Emission by rate covers only the part of the step inside the cycle when not looping.
    float emittingFor = looping ? to - from : std::min(to, cycle) - from;
    // Fractions of a particle carry over between steps. At rate 10 and steps of 0.016, each adds
    // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    _emitCarry += rateOverTime * std::max(emittingFor, 0.f);
    int count = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(count);
    Emit(count);

    if (to >= cycle) {
        // Looping keeps the overshoot: 2.3 in a cycle of 2 continues at 0.3. Otherwise emission
        // ends here, while live particles play out.
        if (looping)
            _time = std::fmod(to, cycle);
        else {
            _time = cycle;
            _emitting = false;
        }
    } else {
        _time = to;
    }
}

void ParticleSystem::GetLiveParticles(std::vector<LiveParticle>& out) const
{
    out.clear();
    out.reserve(_particles.size());
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    for (const auto& particle : _particles) {
        // Simulate removes particles whose age reaches their lifetime, so this fraction stays
        // below 1 for those left.
        float life = particle.age / particle.lifetime;
        LiveParticle live;
        live.position = local ? glm::vec3(toWorld * glm::vec4(particle.position, 1)) : particle.position;
        // An empty size curve counts as 1, and an empty gradient evaluates to white, so by default
        // the starting size and colour hold for life.
        live.size = particle.startSize * (sizeOverLifetime.empty() ? 1.f : sizeOverLifetime.Evaluate(life));
        live.color = particle.startColor * colorOverLifetime.Evaluate(life);
        out.push_back(live);
    }
}

} // namespace engine
