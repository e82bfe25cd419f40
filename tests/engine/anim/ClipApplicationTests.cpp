/*
 * Binds clips to small object trees and checks which values they write. Clips are parsed from JSON
 * in the test; a BoundClip resolves their paths, components and properties once, logging what it
 * cannot find, and Apply then writes the values for a time, a weight and a flag for discrete
 * values. The last two tests go through an Animator instead, stepping frames so that layers and
 * cross-fades choose the times and weights. The fixture registers the test components by name
 * first, because the curves refer to them by that name.
 */
#include "AnimTest.h"
#include "TestComponents.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoundClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

class ClipApplication : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        TypeRegistry::Register<Gauge>("Gauge");
        TypeRegistry::Register<SpriteRecorder>("SpriteRecorder");
        // With this getter and setter registered, a curve on 'alpha' calls SetAlpha. The gauge's
        // '_level' and '_tint' are not registered here and are reached as fields instead.
        AnimatedProperties::RegisterFloat<Gauge>(
            "Gauge", "alpha", [](const Gauge& gauge) { return gauge.alpha; }, [](Gauge& gauge, float value) { gauge.SetAlpha(value); });
    }

    static std::unique_ptr<AnimationClip> Clip(std::string_view json)
    {
        auto clip = AnimationClip::Parse(json, "test clip");
        // A fatal assertion cannot be used here, since it returns without a value and this
        // function has to return the clip.
        EXPECT_NE(clip, nullptr);
        return clip;
    }
};

TEST_F(ClipApplication, TransformCurvesDriveOnlyTheirAxes)
{
    auto clip = Clip(R"({ "length": 1, "curves": [
        { "property": "position.y", "keys": [[0, 0], [1, 4]] },
        { "property": "rotation.z", "keys": [[0, 0], [1, 90]] },
        { "path": "Arm", "property": "scale.x", "keys": [[0, 1], [1, 3]] } ] })");
    GameObject& root = GameObject::Create("Root");
    GameObject& arm = GameObject::Create("Arm", root.transform());
    // Values other than the defaults on the axes without curves, so that a write to a whole vector
    // would show up in the checks.
    root.transform().SetLocalPosition({ 7, 0, -2 });
    arm.transform().SetLocalScale({ 1, 5, 1 });

    BoundClip bound(*clip, root, "Root");
    // Halfway through the clip: y is 2 of 4, the rotation 45 of 90 degrees, and the arm's x scale
    // 2, between 1 and 3.
    bound.Apply(0.5f, 1, true);
    EXPECT_EQ(root.transform().localPosition(), glm::vec3(7, 2, -2));
    EXPECT_NEAR(root.transform().localEulerAngles().z, 45, 1e-3f);
    EXPECT_EQ(arm.transform().localScale(), glm::vec3(2, 5, 1));

    // Half a weight blends from the current values.
    bound.Apply(1.f, 0.5f, true);
    // The y curve gives 4 at time 1 and the first Apply left 2, so half a weight makes 2 + (4 - 2)
    // * 0.5 = 3.
    EXPECT_EQ(root.transform().localPosition(), glm::vec3(7, 3, -2));
}

TEST_F(ClipApplication, FlagsAndSpritesAreWrittenOnlyWithDiscreteValues)
{
    auto clip = Clip(R"({ "length": 1, "curves": [
        { "path": "Shadow", "property": "active", "keys": [[0, 1], [0.5, 0]] },
        { "component": "Gauge", "property": "enabled", "keys": [[0, 0]] } ],
        "sprites": [ { "sheet": "Creatures/a", "keys": [[0, "a_0"], [0.5, "a_1"]] } ] })");
    GameObject& root = GameObject::Create("Root");
    GameObject& shadow = GameObject::Create("Shadow", root.transform());
    auto& gauge = root.AddComponent<Gauge>();
    auto& sprite = root.AddComponent<SpriteRecorder>();
    BoundClip bound(*clip, root, "Root");

    // At 0.6 the clip asks for a hidden shadow, a disabled gauge and picture a_1, but without the
    // discrete flag none of that is written.
    bound.Apply(0.6f, 1, false);
    EXPECT_TRUE(shadow.activeSelf());
    EXPECT_TRUE(gauge.enabled());
    EXPECT_TRUE(sprite.shown.empty());

    // Flags hold the value of the key before the current time instead of blending: at 0.6 the key
    // at 0.5 counts and gives 0.
    bound.Apply(0.6f, 1, true);
    EXPECT_FALSE(shadow.activeSelf());
    EXPECT_FALSE(gauge.enabled());
    bound.Apply(0.7f, 1, true); // the same picture is not shown again
    // Going back in time works as well: at 0.1 the first keys count again, which shows a_0 and
    // turns the shadow back on.
    bound.Apply(0.1f, 1, true);
    std::vector<std::string> expected { "Creatures/a:a_1", "Creatures/a:a_0" };
    EXPECT_EQ(sprite.shown, expected);
    EXPECT_TRUE(shadow.activeSelf());
}

TEST_F(ClipApplication, RegisteredPropertiesGoThroughTheirSettersAndFieldsAreWrittenDirectly)
{
    auto clip = Clip(R"({ "length": 1, "curves": [
        { "component": "Gauge", "property": "alpha", "keys": [[0, 1], [1, 0]] },
        { "component": "Gauge", "property": "_level", "keys": [[0, 0], [1, 10]] },
        { "component": "Gauge", "property": "_tint.a", "keys": [[0, 0], [1, 0.5]] } ] })");
    GameObject& root = GameObject::Create("Root");
    auto& gauge = root.AddComponent<Gauge>();
    BoundClip bound(*clip, root, "Root");
    bound.Apply(0.5f, 1, true);
    EXPECT_FLOAT_EQ(gauge.alpha, 0.5f);
    // One Apply leads to exactly one call of the setter.
    EXPECT_EQ(gauge.alphaWrites, 1);
    EXPECT_FLOAT_EQ(gauge.level, 5);
    // Only the alpha channel has a curve, at half of 0.5; the other three channels keep their 1.
    EXPECT_EQ(gauge.tint, glm::vec4(1, 1, 1, 0.25f));
}

TEST_F(ClipApplication, MissingTargetsAreLoggedOnceAndSkipped)
{
    auto clip = Clip(R"({ "length": 1, "curves": [
        { "path": "Nowhere", "property": "position.x", "keys": [[0, 1]] },
        { "component": "Gauge", "property": "alpha", "keys": [[0, 1]] },
        { "component": "Gauge", "property": "_missing", "keys": [[0, 1]] },
        { "component": "Gauge", "property": "_level.y", "keys": [[0, 1]] },
        { "property": "position.x", "keys": [[0, 3]] } ],
        "sprites": [ { "sheet": "S", "keys": [[0, "f"]] } ] })");
    GameObject& root = GameObject::Create("Root");
    GameObject& gaugeOnly = GameObject::Create("GaugeOnly");
    gaugeOnly.AddComponent<Gauge>();

    LogCapture log;
    BoundClip bound(*clip, root, "Root");
    // The root has no Gauge and no sprite, so the count is 1 for the missing child, 3 for the
    // Gauge curves and 1 for the sprites. The curve on the root's own position binds.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5); // one per curve that cannot bind
    bound.Apply(0, 1, true);
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "animates 'Nowhere', which does not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "animates a Gauge on 'Root', which has none"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "swaps sprites on '', which has no sprite"));
    // The one curve that did bind is still applied, whatever failed beside it.
    EXPECT_EQ(root.transform().localPosition().x, 3);

    log.Clear();
    // This object has a Gauge, so the search gets past the component and fails on the property:
    // '_missing' does not exist, and '_level' is a single number without a y.
    BoundClip onGauge(*clip, gaugeOnly, "GaugeOnly");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Gauge._missing on 'GaugeOnly', which is neither"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Gauge._level on 'GaugeOnly', which is neither"));
}

TEST_F(ClipApplication, ATargetDestroyedLaterIsSkipped)
{
    auto clip = Clip(R"({ "length": 1, "curves": [ { "path": "Arm", "property": "position.x", "keys": [[0, 1]] } ] })");
    GameObject& root = GameObject::Create("Root");
    GameObject& arm = GameObject::Create("Arm", root.transform());
    BoundClip bound(*clip, root, "Root");
    // Removes the arm at once, after the clip has bound to it, so that Apply meets a target that
    // existed when it was looked up.
    DestroyImmediate(arm);
    bound.Apply(0, 1, true);
    EXPECT_EQ(root.transform().childCount(), 0);
}

TEST_F(ClipApplication, AnAnimatorWritesItsLayersInOrderWithTheirWeights)
{
    const AnimatorController& controller = Controller(R"({
        "layers": [
          { "name": "Base", "states": [ { "name": "rise", "clip": { "length": 1, "curves": [
              { "property": "position.x", "keys": [[0, 10], [1, 10]] },
              { "property": "position.y", "keys": [[0, 0], [1, 8]] } ] } } ] },
          { "name": "Sway", "weight": 0.25, "states": [ { "name": "sway", "clip": { "length": 1, "curves": [
              { "property": "position.x", "keys": [[0, 2], [1, 2]] } ] } } ] } ] })");
    GameObject& object = GameObject::Create("Mover");
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(&controller);
    // Half a second in, the base layer writes x = 10 and y = 4 at full weight. The second layer
    // has no curve for y and leaves it alone.
    Frame(0.5f);
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(8, 4, 0)); // x: 10 blended a quarter towards 2
    // At full weight the second layer replaces x with its own 2. The base layer is now at 0.75 s,
    // so y is 0.75 * 8 = 6.
    animator.SetLayerWeight(1, 1);
    Frame(0.25f);
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(2, 6, 0));
}

TEST_F(ClipApplication, ACrossFadeBlendsTheTwoStatesAndHandsOverSpritesHalfway)
{
    const AnimatorController& controller = Controller(R"({
        "parameters": [ { "name": "Go", "type": "trigger" } ],
        "layers": [ { "name": "Base", "states": [
            { "name": "low", "clip": { "length": 1, "curves": [ { "property": "position.y", "keys": [[0, 0], [1, 0]] } ],
                "sprites": [ { "sheet": "S", "keys": [[0, "low"]] } ] },
              "transitions": [ { "to": "high", "duration": 0.4, "conditions": [ { "parameter": "Go" } ] } ] },
            { "name": "high", "clip": { "length": 1, "curves": [ { "property": "position.y", "keys": [[0, 10], [1, 10]] } ],
                "sprites": [ { "sheet": "S", "keys": [[0, "high"]] } ] } } ] } ] })");
    GameObject& object = GameObject::Create("Fader");
    auto& sprite = object.AddComponent<SpriteRecorder>();
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(&controller);
    Frame(0.1f);
    animator.SetTrigger("Go");
    Frame(0.1f); // the fade begins
    // The fade lasts 0.4 s, so 0.1 s of it weighs the new state by 0.25 and gives y = 10 * 0.25 =
    // 2.5. Pictures cannot be mixed, so the old state still supplies them.
    Frame(0.1f); // a quarter through
    EXPECT_FLOAT_EQ(object.transform().localPosition().y, 2.5f);
    EXPECT_EQ(sprite.shown.back(), "S:low");
    Frame(0.1f); // halfway
    EXPECT_FLOAT_EQ(object.transform().localPosition().y, 5.f);
    EXPECT_EQ(sprite.shown.back(), "S:high");
    Frames(2, 0.1f);
    EXPECT_FLOAT_EQ(object.transform().localPosition().y, 10.f);
    // Both states play for several frames, yet each picture reaches the sprite once.
    std::vector<std::string> expected { "S:low", "S:high" };
    EXPECT_EQ(sprite.shown, expected);
}

} // namespace
