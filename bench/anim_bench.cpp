// Animation and 2D contact costs: 500 animators with 3 layers advanced in one frame, and 200 moving
// 2D colliders in one fixed step.
#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ISpriteTarget.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2DWorld.h"
#include "tests/support/TestRun.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Stands in for a sprite renderer: counts the pictures it is asked to show.
class CountingSprite final : public engine::Component, public engine::ISpriteTarget {
public:
    // Both names are ignored and nothing is loaded, so the timing holds the call to the sprite
    // target but no lookup of a sheet or picture.
    void SetAnimatedSprite(std::string_view, std::string_view) override { ++swaps; }
    float alpha = 1;
    int swaps = 0;
};

// A creature-like controller: a body layer of sprite loops that bob, an eye layer that blinks on an
// exit time and an effect layer that fades a registered property.
constexpr const char* creatureController = R"({
  "parameters": [ { "name": "Mood", "type": "int" }, { "name": "OnReact", "type": "trigger" } ],
  "layers": [
    { "name": "Body", "defaultState": "idle.happy", "states": [
        { "name": "idle.happy", "clip": { "loop": true, "frameRate": 8,
            "curves": [ { "property": "position.y", "keys": [[0, 0], [0.25, 1], [0.5, 0]], "interpolation": "smooth" } ],
            "sprites": [ { "sheet": "Creatures/zof", "keys": [[0, "happy_0"], [0.125, "happy_1"], [0.25, "happy_2"], [0.375, "happy_3"]] } ] },
          "transitions": [ { "to": "idle.sad", "conditions": [ { "parameter": "Mood", "mode": "less", "threshold": 0 } ] } ] },
        { "name": "idle.sad", "clip": { "loop": true, "frameRate": 8,
            "sprites": [ { "sheet": "Creatures/zof", "keys": [[0, "sad_0"], [0.125, "sad_1"]] } ] },
          "transitions": [ { "to": "idle.happy", "conditions": [ { "parameter": "Mood", "mode": "greater", "threshold": -1 } ] } ] },
        { "name": "reactions.react", "clip": { "length": 0.5, "curves": [ { "property": "scale.x", "keys": [[0, 1], [0.5, 1.2]] } ] },
          "transitions": [ { "to": "idle.happy", "hasExitTime": true, "exitTime": 1 } ] } ],
      "anyState": [ { "to": "reactions.react", "conditions": [ { "parameter": "OnReact" } ] } ] },
    { "name": "Eyes", "states": [
        { "name": "open", "clip": { "length": 2, "curves": [ { "path": "Eyes", "property": "scale.y", "keys": [[0, 1], [2, 1]] } ] },
          "transitions": [ { "to": "shut", "hasExitTime": true, "exitTime": 1 } ] },
        { "name": "shut", "clip": { "length": 0.1, "curves": [ { "path": "Eyes", "property": "scale.y", "keys": [[0, 0.1], [0.1, 0.1]] } ] },
          "transitions": [ { "to": "open", "hasExitTime": true, "exitTime": 1 } ] } ] },
    { "name": "Glow", "states": [
        { "name": "pulse", "loop": true, "clip": { "loop": true, "length": 1,
            "curves": [ { "component": "CountingSprite", "property": "alpha", "keys": [[0, 1], [0.5, 0.5], [1, 1]] },
                        { "property": "rotation.z", "keys": [[0, -5], [0.5, 5], [1, -5]] } ] } } ] }
  ] })";

// One parsed controller is handed to every animator, while each animator drives its own object
// with an Eyes child and a CountingSprite. One iteration is a whole runtime frame for all of them
// together, parameter changes included.
void Animators(benchmark::State& state)
{
    TestRun run;
    engine::Runtime& runtime = run.context().StartRuntime();
    engine::TypeRegistry::Register<CountingSprite>("CountingSprite");
    // The Glow layer names its target in text: "component" and "property" in the JSON above have
    // to match the two names given here.
    engine::AnimatedProperties::RegisterFloat<CountingSprite>(
        "CountingSprite", "alpha", [](const CountingSprite& s) { return s.alpha; }, [](CountingSprite& s, float v) { s.alpha = v; });
    auto controller = engine::AnimatorController::Parse(creatureController, "bench controller");

    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Creature " + std::to_string(i));
        engine::GameObject::Create("Eyes", object.transform());
        object.AddComponent<CountingSprite>();
        auto& animator = object.AddComponent<engine::Animator>();
        // The controller goes in first, so that the advance has states to play. Offsets run from 0
        // to 1.8 s: animator 36 gets 36 * 0.05 and animator 37 starts again at 0. All stay short
        // of the 2 s "open" clip, so first blinks fall on different frames.
        animator.SetController(controller.get());
        // Spread the animators over their loops so that work is not in step.
        animator.Advance(static_cast<float>(i % 37) * 0.05f);
        animators.push_back(&animator);
    }
    // One frame runs before the loop to keep first-frame work out of the figures.
    runtime.Step(1.f / 30);

    int frame = 0;
    for (auto _ : state) {
        // Now and then a tenth of them change mood or react, as care screens do.
        if (++frame % 30 == 0)
            for (int i = frame % 10; i < count; i += 10)
                (i % 2 ? animators[static_cast<std::size_t>(i)]->SetTrigger("OnReact")
                       : animators[static_cast<std::size_t>(i)]->SetInteger("Mood", (frame / 30) % 2 ? -1 : 0));
        runtime.Step(1.f / 30);
    }
    // The 3 is the number of layers in the JSON and has to change with it; 500 animators give
    // 1500.
    state.counters["layers"] = static_cast<double>(count * 3);
}
BENCHMARK(Animators)->Arg(500)->Unit(benchmark::kMicrosecond);

// Times moving every collider plus one physics step. The world is stepped directly instead of
// through the runtime, which leaves the rest of a frame out.
void MovingColliders(benchmark::State& state)
{
    TestRun run;
    run.context().StartRuntime();
    const int count = static_cast<int>(state.range(0));
    // The fixed seed repeats the same places and speeds whenever the benchmark library calls this
    // function again, so each call times the same scene.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> place(0.f, 60.f);
    // Units per step, not per second: the loop adds the velocity without a time factor.
    std::uniform_real_distribution<float> speed(-0.5f, 0.5f);
    struct Mover {
        engine::Transform* transform;
        glm::vec3 velocity;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Body " + std::to_string(i));
        object.transform().SetPosition({ place(random), place(random), 0 });
        // Indices 0, 3, ... 198 become circles, so 200 bodies are 67 circles and 133 boxes, and
        // contacts can pair like and unlike shapes.
        if (i % 3 == 0)
            object.AddComponent<engine::CircleCollider2D>().SetRadius(0.75f);
        else
            object.AddComponent<engine::BoxCollider2D>().SetSize({ 1.5f, 1 });
        movers.push_back({ &object.transform(), { speed(random), speed(random), 0 } });
    }
    auto& world = engine::Physics2DWorld::Instance();
    world.FixedStep();

    for (auto _ : state) {
        for (auto& mover : movers) {
            // A body may overshoot the 0 to 60 square by one step, since the new position is
            // stored even when it is outside and only the velocity turns. From x = 59.8 at 0.4 it
            // is placed at 60.2, turns to -0.4 and is back at 59.8 a step later. The bodies have
            // no parent, so local and world positions agree.
            glm::vec3 position = mover.transform->localPosition() + mover.velocity;
            if (position.x < 0 || position.x > 60)
                mover.velocity.x = -mover.velocity.x;
            if (position.y < 0 || position.y > 60)
                mover.velocity.y = -mover.velocity.y;
            mover.transform->SetLocalPosition(position);
        }
        world.FixedStep();
    }
    // Read once after the loop, so it describes the end of the run and is not an average over
    // iterations.
    state.counters["contacts"] = world.contactCount();
}
BENCHMARK(MovingColliders)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
