/*
 * Checks the timing and lifetime of tweens: when values arrive, when completion follows, and what
 * happens if the owner or the target is destroyed on the way. A tween delivers its first value
 * inside the call that starts it, moves on with the frames, and reports completion one frame after
 * the end value. The tests start tweens from an owner, through Easing directly, on a bare
 * transform, and by awaiting one inside a routine.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/time/AbstractBehaviour.h"
#include "foundation/tween/Easing.h"
#include "tests/support/RuntimeTest.h"

#include <vector>

namespace {

class Owner : public AbstractBehaviour { };

class TweenTest : public RuntimeTest {
protected:
    // Tweens are started inside a frame; the first frame gives the starting step its delta.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        Frame();
    }

    Owner& MakeOwner() { return engine::GameObject::Create("Owner").AddComponent<Owner>(); }
};

TEST_F(TweenTest, ValueTweenTimingAtThirtyFramesPerSecond)
{
    Owner& owner = MakeOwner();
    std::vector<float> values;
    // Stays -1 until completion, then holds the number of updates seen by that time. The loop
    // below uses it as its stop signal.
    int completedAfterUpdates = -1;
    owner.TweenValue(
        0.f, 1.f, 0.3f, Easing::Type::Linear, [&](float v) { values.push_back(v); },
        [&] { completedAfterUpdates = static_cast<int>(values.size()); });
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 0.f);

    for (int i = 0; i < 15 && completedAfterUpdates < 0; ++i)
        Frame(1.f / 30.f);

    ASSERT_GE(values.size(), 3u);
    // One step of 1/30 s is a ninth of the 0.3 s duration, so a linear tween from 0 to 1 gains 1/9
    // a step.
    EXPECT_NEAR(values[1], 1.f / 9.f, 1e-4f);
    EXPECT_NEAR(values[2], 2.f / 9.f, 1e-4f);
    // Compared exactly, since the last update delivers the end value itself and not a sum of
    // rounded steps.
    EXPECT_EQ(values.back(), 1.f);
    for (std::size_t i = 1; i + 1 < values.size(); ++i)
        EXPECT_LT(values[i - 1], values[i]);
    // The completion comes in the frame after the exact end value, with no update in between.
    EXPECT_EQ(completedAfterUpdates, static_cast<int>(values.size()));
}

TEST_F(TweenTest, CompleteFollowsTheEndValueByOneFrame)
{
    Owner& owner = MakeOwner();
    std::vector<float> values;
    bool completed = false;
    owner.TweenValue(0.f, 1.f, 0.f, Easing::Type::Linear, [&](float v) { values.push_back(v); }, [&] { completed = true; });
    // With no duration the end value arrives at once and the start value is skipped, but
    // completion still waits for the next frame.
    EXPECT_EQ(values, (std::vector<float> { 1.f }));
    EXPECT_FALSE(completed);
    Frame();
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, DestroyedOwnerEndsTheTweenWithoutItsEnd)
{
    Owner& owner = MakeOwner();
    std::vector<float> values;
    bool completed = false;
    owner.TweenValue(0.f, 1.f, 1.f, Easing::Type::Linear, [&](float v) { values.push_back(v); }, [&] { completed = true; });
    Frame();
    engine::Destroy(owner.gameObject());
    Frames(60);
    EXPECT_FALSE(completed);
    // Destruction neither forces the end value nor calls the completion; the tween stops at the
    // last value it had reached.
    EXPECT_NE(values.back(), 1.f);
}

TEST_F(TweenTest, OwnerBeingDestroyedHandsTheTweenToTheRunner)
{
    Owner& owner = MakeOwner();
    // The object is marked for destruction here but still exists, so the owner may be passed on
    // below. The tween cannot run on it and moves to a helper object, which the last check finds
    // by name.
    engine::Destroy(owner.gameObject());
    bool completed = false;
    Easing::TweenValue(
        0.f, 1.f, 0.1f, Easing::Type::Linear, nullptr, [&] { completed = true; }, TimeManager::Layer::Default, false, &owner);
    Frames(10);
    EXPECT_TRUE(completed);
    EXPECT_NE(engine::GameObject::Find("[Helper] Easing"), nullptr);
}

TEST_F(TweenTest, TransformTweenMovesOnlyTheGivenAxes)
{
    Owner& owner = MakeOwner();
    owner.transform().SetLocalPosition({ 5.f, 0.f, 7.f });
    // The starting step takes its delta from the current frame, so that frame is set to 0.1 s
    // before the tween begins.
    Frame(0.1f);
    // An empty axis is left out. Here y runs from 0 to 10 and is at 5 after 0.1 s of 0.2 s, x has
    // an end value but no start and so keeps 5 until the end, and z is never written.
    owner.TweenLocalPosition(Nullable3({}, 0.f, {}), Nullable3(9.f, 10.f, {}), 0.2f, Easing::Type::Linear);
    EXPECT_EQ(owner.transform().localPosition(), glm::vec3(5.f, 0.f, 7.f));
    Frame(0.1f);
    EXPECT_FLOAT_EQ(owner.transform().localPosition().x, 5.f);
    EXPECT_NEAR(owner.transform().localPosition().y, 5.f, 1e-4f);
    Frames(3, 0.1f);
    // The axis given only at the end jumps to it at the end.
    EXPECT_EQ(owner.transform().localPosition(), glm::vec3(9.f, 10.f, 7.f));
}

TEST_F(TweenTest, TransformTweenReportsLinearProgress)
{
    Owner& owner = MakeOwner();
    std::vector<float> progress;
    Frame(0.1f);
    owner.TweenScale(glm::vec3(0.f), glm::vec3(2.f), 0.2f, Easing::Type::QuadIn, [&](float p) { progress.push_back(p); });
    Frames(4, 0.1f);
    ASSERT_GE(progress.size(), 3u);
    // QuadIn would give 0.25 at half time. The callback receives 0.5, the share of time elapsed
    // before easing is applied.
    EXPECT_NEAR(progress[1], 0.5f, 1e-4f);
    EXPECT_EQ(progress.back(), 1.f);
    EXPECT_EQ(owner.transform().localScale(), glm::vec3(2.f));
}

TEST_F(TweenTest, OwnerlessTweenStopsWhenItsTargetDies)
{
    auto& target = engine::GameObject::Create("Target");
    bool completed = false;
    TransformExtensions::TweenPosition(target.transform(), glm::vec3(0.f), glm::vec3(1.f), 0.5f, Easing::Type::Linear,
        TimeManager::Layer::Default, false, nullptr, [&] { completed = true; });
    Frame();
    // With no owner given, the life of the target decides: once it is destroyed the tween ends
    // without completing.
    engine::Destroy(target);
    Frames(30);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, RoutineCanAwaitATween)
{
    Owner& owner = MakeOwner();
    std::vector<const char*> steps;
    // The owner and the log are parameters because a coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object, which would then have to outlive the
    // routine.
    auto routine = [](Owner& self, std::vector<const char*>& log) -> engine::Routine {
        co_await self.TweenValue(0.f, 1.f, 0.1f, Easing::Type::Linear, nullptr, [&log] { log.push_back("complete"); });
        log.push_back("resumed");
    };
    owner.StartRoutine(routine(owner, steps));
    Frames(10);
    // The completion callback runs before the awaiting routine continues.
    EXPECT_EQ(steps, (std::vector<const char*> { "complete", "resumed" }));
}

TEST_F(TweenTest, TweenValueRoutineRunsOnAnyComponent)
{
    Owner& owner = MakeOwner();
    float last = -1.f;
    owner.StartRoutine(Easing::tweenValue_cr(
        2.f, 4.f, 0.1f, Easing::Type::Linear, [&](float v) { last = v; }, nullptr, TimeManager::Layer::Default, false));
    // StartRoutine runs the coroutine up to its first suspension, so the start value has arrived
    // before any frame passes.
    EXPECT_EQ(last, 2.f);
    Frames(5);
    EXPECT_EQ(last, 4.f);
}

} // namespace
