/*
 * Checks the layered clock: the global and per-layer speeds of TimeManager, the deltas, waits and
 * delayed callbacks that behaviours build on them, and PauseManager, which stops global time and
 * disables pausable components. Small component classes give the tests access to inherited
 * settings or count calls of the frame hooks, and time moves when a test runs frames. The speeds
 * are static state shared by everything in the process, and the expected numbers assume speeds of
 * 1 when a test begins.
 */
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/time/AbstractBehaviour.h"
#include "foundation/time/AbstractPausableComponent.h"
#include "foundation/time/PauseManager.h"
#include "foundation/time/TimeManager.h"
#include "tests/support/RuntimeTest.h"

#include <vector>

namespace {

class Probe : public AbstractBehaviour {
public:
    // Gives the tests a way to set the inherited time settings. With ignoreGlobal set, the global
    // speed no longer scales this probe's time and the layer speed still does.
    void UseLayer(TimeManager::Layer layer, bool ignoreGlobal)
    {
        _timeLayer = layer;
        _ignoreGlobalTime = ignoreGlobal;
    }
};

class Pausable : public AbstractPausableComponent { };

// Frame hooks overridden at different depths and with different access.
class Ticking : public AbstractBehaviour {
public:
    int frames = 0;

protected:
    void OnFrame() override
    {
        AbstractBehaviour::OnFrame();
        ++frames;
    }
};
// Overrides nothing itself, so its place in the frame lists depends on the hook inherited from
// Ticking being noticed.
class TickingLeaf : public Ticking { };
// Its override is public where the one in Ticking is protected, so detecting a hook must work with
// either access.
class LateTicking : public AbstractBehaviour {
public:
    int lateFrames = 0;
    void OnLateFrame() override
    {
        AbstractBehaviour::OnLateFrame();
        ++lateFrames;
    }
};

class TimeLayerTest : public RuntimeTest {
protected:
    Probe& MakeProbe(const char* name = "Probe") { return engine::GameObject::Create(name).AddComponent<Probe>(); }
};

TEST_F(TimeLayerTest, GlobalSpeedIsClampedAndZeroMeansPaused)
{
    // The global speed is held within 0 to 1: 2 becomes 1 and -1 becomes 0, which counts as
    // paused. Layer speeds have no such upper limit, as the 3 set below shows.
    TimeManager::SetGlobalSpeed(2.f);
    EXPECT_EQ(TimeManager::GlobalSpeed(), 1.f);
    TimeManager::SetGlobalSpeed(-1.f);
    EXPECT_EQ(TimeManager::GlobalSpeed(), 0.f);
    EXPECT_TRUE(TimeManager::IsPaused());
    TimeManager::SetGlobalSpeed(0.5f);
    EXPECT_FALSE(TimeManager::IsPaused());
    TimeManager::SetLayerSpeed(TimeManager::Layer::UI, 3.f);
    EXPECT_EQ(TimeManager::GetLayerSpeed(TimeManager::Layer::UI), 3.f);
}

TEST_F(TimeLayerTest, SetAllRaisesTheChangeTwice)
{
    int changes = 0;
    engine::Handler<> counter([&] { ++changes; });
    TimeManager::OnChangedEvent.Join(counter);
    TimeManager::SetAll(0.5f);
    // The handler is a local object that captures a local counter, so it has to leave the static
    // event before both go out of scope.
    TimeManager::OnChangedEvent.Leave(counter);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(TimeManager::GetLayerSpeed(TimeManager::Layer::Default), 0.5f);
}

TEST_F(TimeLayerTest, LayerDeltaScalesByLayerAndGlobalSpeed)
{
    Probe& scaled = MakeProbe();
    Probe& ignoring = MakeProbe();
    ignoring.UseLayer(TimeManager::Layer::UI, true);
    TimeManager::SetGlobalSpeed(0.5f);
    TimeManager::SetLayerSpeed(TimeManager::Layer::UI, 2.f);
    Frame(0.1f);
    // The frame's 0.1 s is multiplied by the layer speed and the global speed: 0.1 * 1 * 0.5 =
    // 0.05 for the default layer, and 0.1 * 2 = 0.2 for the probe that ignores the global speed.
    // Delta read as a plain number is the default layer's, and indexed by UI it includes the
    // global speed: 0.1 * 2 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(scaled.LocalDeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(ignoring.LocalDeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(static_cast<float>(TimeManager::Delta), 0.05f);
    EXPECT_FLOAT_EQ(TimeManager::Delta[TimeManager::Layer::UI], 0.1f);
}

TEST_F(TimeLayerTest, EmptyFrameHooksKeepGameComponentsOutOfTheFrameLists)
{
    using engine::Hook;
    // InstantiateCopy creates the component through the registry, so the type has to be registered
    // before the copy is made.
    engine::TypeRegistry::Register<Probe>("TimeLayerProbe");
    Probe& quiet = MakeProbe("quiet");
    engine::GameObject& object = engine::GameObject::Create("hooks");
    Ticking& ticking = object.AddComponent<Ticking>();
    TickingLeaf& leaf = object.AddComponent<TickingLeaf>();
    LateTicking& late = object.AddComponent<LateTicking>();
    // A copy is made by the type registry's factory, not by AddComponent.
    Probe& copied = *quiet.InstantiateCopy<Probe>();
    Frames(3);

    struct Case {
        const char* name;
        const engine::Component& component;
        bool update, lateUpdate, fixedUpdate;
    };
    const Case cases[] = {
        { "no frame hook", quiet, false, false, false },
        { "copied through the registry", copied, false, false, false },
        { "protected OnFrame", ticking, true, false, false },
        { "OnFrame inherited from its base", leaf, true, false, false },
        { "public OnLateFrame", late, false, true, false },
    };
    // All three hooks are checked for each component, so being listed for a hook it does not
    // override fails as well as missing from one it does.
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(runtime().IsInFrameList(entry.component, Hook::Update), entry.update);
        EXPECT_EQ(runtime().IsInFrameList(entry.component, Hook::LateUpdate), entry.lateUpdate);
        EXPECT_EQ(runtime().IsInFrameList(entry.component, Hook::FixedUpdate), entry.fixedUpdate);
    }
    // Three frames give exactly three calls, so a component entered twice in a list would show up
    // here as 6.
    EXPECT_EQ(ticking.frames, 3);
    EXPECT_EQ(leaf.frames, 3);
    EXPECT_EQ(late.lateFrames, 3);
}

TEST_F(TimeLayerTest, ZeroDelayRunsInsideTheCall)
{
    Probe& probe = MakeProbe();
    int calls = 0;
    // With no delay the callback has run by the time the call returns; no frame is needed. An
    // empty callback must therefore be accepted by the call itself, which the last line tries.
    probe.TimeDelayedCallback(0.f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    probe.FrameDelayedCallback(0, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    probe.TimeDelayedCallback(0.f, nullptr);
}

TEST_F(TimeLayerTest, OneSecondCallbackCountsTheStartingFramesDelta)
{
    Probe& probe = MakeProbe();
    Frame(0.125f); // the frame the callback is started in
    // The callback stores the loop counter as it stands during the frame. The counter is already
    // one higher when the loop ends, so the stored value is the one to check.
    int firedOnFrame = -1;
    int frame = 0;
    // 0.125 is exact in binary, so eight deltas add up to exactly 1.0 and rounding cannot shift
    // the result by a frame. The loop gives up after 12 frames if nothing fires.
    probe.TimeDelayedCallback(1.f, [&] { firedOnFrame = frame; });
    // The starting frame and frames 1..7 sum to 1.0; the check that sees it runs in frame 8.
    for (frame = 1; frame <= 12 && firedOnFrame < 0; ++frame)
        Frame(0.125f);
    EXPECT_EQ(firedOnFrame, 8);
}

TEST_F(TimeLayerTest, FrameDelayedCallbackRunsAfterThatManyFrames)
{
    Probe& probe = MakeProbe();
    int calls = 0;
    probe.FrameDelayedCallback(2, [&] { ++calls; });
    Frame();
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(TimeLayerTest, StoppedLayerHoldsItsWaitsUntilTheSpeedReturns)
{
    Probe& probe = MakeProbe();
    // Ignoring the global speed leaves the layer's own speed as the one thing that can hold this
    // wait.
    probe.UseLayer(TimeManager::Layer::UI, true);
    int calls = 0;
    probe.TimeDelayedCallback(0.2f, [&] { ++calls; });
    TimeManager::SetLayerSpeed(TimeManager::Layer::UI, 0.f);
    // This is 2 s of frame time, ten times the delay, but at layer speed 0 none of it counts
    // towards the wait.
    Frames(20, 0.1f);
    EXPECT_EQ(calls, 0);
    TimeManager::SetLayerSpeed(TimeManager::Layer::UI, 1.f);
    Frames(3, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimeLayerTest, DeactivatedOwnerNeverCallsBack)
{
    Probe& probe = MakeProbe();
    int calls = 0;
    probe.TimeDelayedCallback(0.1f, [&] { ++calls; });
    probe.gameObject().SetActive(false);
    Frames(10);
    // Switching the object back on does not revive the callback: deactivation dropped it, and the
    // second run of frames would reveal one that was merely suspended.
    probe.gameObject().SetActive(true);
    Frames(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimeLayerTest, WaitForSecondsEndsOnTheLayer)
{
    Probe& probe = MakeProbe();
    engine::RoutineHandle wait = probe.WaitForSeconds(0.25f);
    EXPECT_TRUE(wait.IsRunning());
    // Two frames give 0.2 s, short of 0.25 s; two more bring the total to 0.4 s, past the end.
    Frames(2, 0.1f);
    EXPECT_TRUE(wait.IsRunning());
    Frames(2, 0.1f);
    EXPECT_FALSE(wait.IsRunning());
}

TEST_F(TimeLayerTest, PauseDisablesChildrenAndRestoresTheirStates)
{
    auto& object = engine::GameObject::Create("Pausables");
    Pausable& wasEnabled = object.AddComponent<Pausable>();
    Pausable& wasDisabled = object.AddComponent<Pausable>();
    wasDisabled.SetEnabled(false);
    // A speed other than 1 shows that resuming brings back the saved speed and not a default.
    TimeManager::SetGlobalSpeed(0.75f);

    PauseManager::Pause();
    EXPECT_TRUE(TimeManager::IsPaused());
    EXPECT_EQ(TimeManager::GlobalSpeed(), 0.f);
    EXPECT_FALSE(wasEnabled.enabled());
    EXPECT_FALSE(wasDisabled.enabled());

    PauseManager::Toggle();
    EXPECT_EQ(TimeManager::GlobalSpeed(), 0.75f);
    EXPECT_TRUE(wasEnabled.enabled());
    // The component that was off before the pause stays off, because resuming restores the
    // recorded states and does not simply enable all of them.
    EXPECT_FALSE(wasDisabled.enabled());
}

TEST_F(TimeLayerTest, DestroyedPausablesLeaveTheList)
{
    // The list is shared, so the test compares with the count it finds and does not assume an
    // empty list.
    int before = PauseManager::ChildCount();
    auto& object = engine::GameObject::Create("Pausable");
    object.AddComponent<Pausable>();
    EXPECT_EQ(PauseManager::ChildCount(), before + 1);
    // Immediate destruction lets the count be checked without running a frame.
    engine::DestroyImmediate(object);
    EXPECT_EQ(PauseManager::ChildCount(), before);
}

TEST_F(TimeLayerTest, YieldForFrameSkipsAFrameThenWaitsWhileStopped)
{
    TimeManager::YieldForFrame wait;
    // The wait holds in the frame it was made in and ends in the next one. It also looks at the
    // layer speed each time it is asked, so stopping the layer makes it hold again.
    EXPECT_TRUE(wait.KeepWaiting());
    Frame(0.1f);
    EXPECT_FALSE(wait.KeepWaiting());
    TimeManager::SetLayerSpeed(TimeManager::Layer::Default, 0.f);
    EXPECT_TRUE(wait.KeepWaiting());
}

TEST_F(TimeLayerTest, InstantiateCopyDropsTheCloneSuffix)
{
    engine::TypeRegistry::Register<Probe>("TimeLayerTests.Probe");
    Probe& probe = MakeProbe("Panel");
    Probe* copy = probe.InstantiateCopy<Probe>();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &probe);
    EXPECT_EQ(copy->gameObject().Name(), "Panel");
}

TEST(TimeLayerTable, LayerNamesAndNumbers)
{
    EXPECT_EQ(EnumUtils<TimeManager::Layer>::ToString(TimeManager::Layer::UI), "UI");
    EXPECT_EQ(static_cast<int>(TimeManager::Layer::UI), 1);
    // A value without a name is turned into its number as text.
    EXPECT_EQ(EnumUtils<TimeManager::Layer>::ToString(static_cast<TimeManager::Layer>(7)), "7");
}

} // namespace
