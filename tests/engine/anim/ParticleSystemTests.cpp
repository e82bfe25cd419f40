/*
 * Steps particle systems through frames of chosen length and checks how many particles exist and
 * where they are, how old and in what colour. MakeSystem supplies a stopped system without random
 * spread; a test adjusts its settings and then either calls Play, to emit by rate and bursts, or
 * Emit, to create particles directly. Frame advances the simulation, and the tests read
 * particles() for the raw state or GetLiveParticles for world positions with size and colour
 * worked out. New particles start at age 0 in the frame that emits them and are removed once their
 * age reaches their lifetime.
 */
#include "AnimTest.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

using namespace engine;

namespace {

class Particles : public AnimTest {
protected:
    // A system with fixed values, so counts and ages are exact; it is stopped until a test plays it.
    ParticleSystem& MakeSystem()
    {
        auto& system = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
        // A new system is already playing, so it is stopped and emptied before its values are set.
        system.Stop(ParticleStopBehavior::StopEmittingAndClear);
        system.startLifetime = { 1, 1 };
        system.startSpeed = { 2, 2 };
        system.startSize = { 0.5f, 0.5f };
        system.shape = ParticleShape::Point;
        system.rateOverTime = 10;
        return system;
    }
};

TEST_F(Particles, AStartedSystemPlaysOnAwake)
{
    auto& system = GameObject::Create("Default").AddComponent<ParticleSystem>();
    EXPECT_TRUE(system.isPlaying());
}

TEST_F(Particles, RateAndLifetimeSettleOnAFixedCount)
{
    ParticleSystem& system = MakeSystem();
    system.Play();
    // 10 a second at 0.125 s is 1.25 a frame, and the fraction is carried over: the running total
    // 1.25, 2.5, 3.75, 5 yields 1, 2, 3, 5 particles. In frame 9 the total is 11 and the one from
    // frame 1 turns 1 s old and goes, which leaves 10.
    std::vector<int> counts;
    for (int frame = 0; frame < 16; ++frame) {
        Frame(0.125f);
        counts.push_back(system.particleCount());
    }
    // 10 a second at 8 frames a second: 1 or 2 a frame; each lives exactly 8 frames.
    std::vector<int> expected { 1, 2, 3, 5, 6, 7, 8, 10, 10, 10, 10, 10, 10, 10, 10, 10 };
    EXPECT_EQ(counts, expected);
    for (const Particle& particle : system.particles())
        EXPECT_LT(particle.age, particle.lifetime);
}

TEST_F(Particles, ParticlesMoveByTheirSpeedAndFall)
{
    ParticleSystem& system = MakeSystem();
    system.simulationSpace = ParticleSimulationSpace::World;
    system.gravityModifier = 1;
    system.transform().SetPosition({ 3, 0, 0 });
    // Emit works on a stopped system and its particle is still simulated. The emitter has to be
    // moved before this call, since a particle in world space takes its start from it.
    system.Emit(1);
    Frame(0.5f);
    ASSERT_EQ(system.particleCount(), 1);
    const Particle& particle = system.particles()[0];
    EXPECT_NEAR(particle.position.x, 3, 1e-5f);
    EXPECT_NEAR(particle.position.z, 1, 1e-5f);           // 2 units a second along +Z
    EXPECT_NEAR(particle.velocity.y, -9.81f * 0.5f, 1e-4f);
    EXPECT_NEAR(particle.position.y, -9.81f * 0.25f, 1e-4f); // one step: the new velocity moves it
}

TEST_F(Particles, BurstsFireAtTheirTimeInEveryCycle)
{
    ParticleSystem& system = MakeSystem();
    system.rateOverTime = 0;
    system.duration = 1;
    // The test covers 3 s in all, so with 10 s to live no particle dies and the counts simply add
    // up.
    system.startLifetime = { 10, 10 };
    system.bursts = { { 0, 5 }, { 0.5f, 3 } };
    system.Play();
    Frame(0.25f);
    EXPECT_EQ(system.particleCount(), 5);
    Frame(0.25f);
    EXPECT_EQ(system.particleCount(), 8);
    Frame(0.5f); // the second cycle starts: its burst at 0 fires
    EXPECT_EQ(system.particleCount(), 13);
    // Time runs from 1 to 3 and passes the bursts at 1.5, 2, 2.5 and 3, which add 3 + 5 + 3 + 5 =
    // 16 to the 13.
    Frame(2.0f); // two more cycles in one frame
    EXPECT_EQ(system.particleCount(), 29);
}

TEST_F(Particles, AOneShotSystemStopsEmittingAfterItsDurationAndThenDies)
{
    ParticleSystem& system = MakeSystem();
    system.looping = false;
    system.duration = 0.5f;
    system.rateOverTime = 0;
    system.bursts = { { 0, 4 } };
    system.Play();
    Frame(0.25f);
    EXPECT_TRUE(system.isPlaying());
    // The duration of 0.5 s is reached: the system no longer counts as playing, but it is alive as
    // long as particles remain.
    Frame(0.25f);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.IsAlive());
    EXPECT_EQ(system.particleCount(), 4);
    Frames(2, 0.25f); // emitted in the first frame, they are 0.75 s old
    EXPECT_EQ(system.particleCount(), 4);
    Frame(0.25f);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(Particles, StoppingKeepsOrClearsTheParticles)
{
    ParticleSystem& system = MakeSystem();
    system.Play();
    // After 0.5 s the oldest particle is 0.375 s old, so one more frame brings none near the
    // lifetime of 1 s.
    Frames(4, 0.125f);
    int alive = system.particleCount();
    system.Stop();
    Frame(0.125f);
    EXPECT_FALSE(system.isEmitting());
    EXPECT_EQ(system.particleCount(), alive); // none emitted, none old enough to die yet
    system.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(Particles, ThePlaybackSpeedScalesTheSimulation)
{
    ParticleSystem& system = MakeSystem();
    // At double speed a frame of 0.25 s ages the particle by 0.5 s, so the second frame ends its
    // life of 1 s.
    system.SetPlaybackSpeed(2);
    system.Emit(1);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(system.particles()[0].age, 0.5f);
    Frame(0.25f);
    EXPECT_EQ(system.particleCount(), 0);
    // At speed 0 time stands still for the particles: they neither age nor die.
    system.SetPlaybackSpeed(0);
    system.Emit(1);
    Frames(10);
    EXPECT_FLOAT_EQ(system.particles()[0].age, 0.f);
}

TEST_F(Particles, TheEmissionCapIsRespected)
{
    ParticleSystem& system = MakeSystem();
    system.maxParticles = 3;
    system.Emit(10);
    EXPECT_EQ(system.particleCount(), 3);
}

TEST_F(Particles, LiveParticlesComeInWorldSpaceWithTheirAgeApplied)
{
    ParticleSystem& system = MakeSystem();
    system.simulationSpace = ParticleSimulationSpace::Local;
    system.sizeOverLifetime = AnimationCurve::Linear({ { 0, 1 }, { 1, 0 } });
    system.colorOverLifetime = Gradient({ { 0, { 1, 1, 1, 1 } }, { 1, { 1, 0, 0, 0 } } });
    system.startColor = { 1, 1, 1, 0.5f };
    system.Emit(1);
    // Half of the lifetime has passed. The size is 0.5 * 0.5 = 0.25, and the gradient's (1, 0.5,
    // 0.5, 0.5) times the start colour gives an alpha of 0.25.
    Frame(0.5f);
    system.transform().SetPosition({ 0, 10, 0 }); // a local particle follows its emitter
    std::vector<LiveParticle> live;
    system.GetLiveParticles(live);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NEAR(live[0].position.y, 10, 1e-5f);
    EXPECT_NEAR(live[0].position.z, 1, 1e-5f);
    EXPECT_FLOAT_EQ(live[0].size, 0.25f);
    EXPECT_EQ(live[0].color, glm::vec4(1, 0.5f, 0.5f, 0.25f));
}

TEST_F(Particles, DeactivatingTheObjectClearsTheSystem)
{
    ParticleSystem& system = MakeSystem();
    system.Play();
    Frames(4, 0.125f);
    // The particles go during this call; no frame has to run before the checks.
    system.gameObject().SetActive(false);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(Particles, EachSystemHasItsOwnMaterialTint)
{
    ParticleSystem& first = MakeSystem();
    ParticleSystem& second = MakeSystem();
    first.material().tintColor = { 0.25f, 0.5f, 0.5f, 1 };
    // The second system still has the default tint, so the write to the first did not go to a
    // shared material.
    EXPECT_EQ(second.material().tintColor, glm::vec4(0.5f));
}

} // namespace
