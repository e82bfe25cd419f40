/*
 * Checks when component hooks run and in which order, by comparing the journal that Recorder
 * components write with the expected list. A test builds objects, steps the runtime with Frame or
 * Frames, and reads the journal, often clearing it first so that creation hooks stay out of the
 * comparison. Some cases act from inside a hook through Recorder's callbacks. The runtime's
 * per-frame lists, pausing and the nulling of Refs are covered too.
 */
#include "tests/engine/core/Recorder.h"
#include "tests/support/RuntimeTest.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Templates.h"

#include <gtest/gtest.h>

using namespace engine;
using Journal = std::vector<std::string>;

class LifecycleTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        TypeRegistry::Register<Recorder>("Recorder");
        // The journal is static and outlives a test, so entries of the one before have to go.
        Recorder::Journal().clear();
    }

    // On an active object AddComponent runs Awake and OnEnable before it returns, so those two are
    // noted as "r" and later hooks under the given label. On an inactive object they wait for
    // activation and carry the label as well.
    Recorder& Add(GameObject& object, const std::string& label)
    {
        auto& recorder = object.AddComponent<Recorder>();
        recorder.label = label;
        return recorder;
    }

    // The journal without the per-frame hooks, which most cases do not care about.
    static Journal Lifecycle()
    {
        Journal filtered;
        for (const auto& entry : Recorder::Journal())
            if (!entry.ends_with(".Update") && !entry.ends_with(".LateUpdate"))
                filtered.push_back(entry);
        return filtered;
    }
};

TEST_F(LifecycleTest, CreationHooksRunAtOnceAndStartWaitsForTheNextFrame)
{
    GameObject& object = GameObject::Create("a");
    Recorder& recorder = object.AddComponent<Recorder>();
    recorder.label = "a"; // the label is set after Awake and OnEnable ran with the default
    EXPECT_EQ(Recorder::Journal(), (Journal { "r.Awake", "r.OnEnable" }));

    Frame();
    EXPECT_EQ(Recorder::Journal(), (Journal { "r.Awake", "r.OnEnable", "a.Start", "a.Update", "a.LateUpdate" }));
    Frame();
    // Five entries from before plus one Update and one LateUpdate; a second Start would make it
    // eight.
    EXPECT_EQ(Recorder::Journal().size(), 7u);
}

TEST_F(LifecycleTest, InactiveObjectsAreSilentUntilActivated)
{
    GameObject& parent = GameObject::Create("parent");
    // Deactivated before the child exists, so the child is never active in the hierarchy and its
    // Awake is held back too.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", parent.transform());
    Add(child, "c");
    Frames(3);
    EXPECT_TRUE(Recorder::Journal().empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(Lifecycle(), (Journal { "c.Awake", "c.OnEnable" }));
    Frame();
    EXPECT_EQ(Lifecycle(), (Journal { "c.Awake", "c.OnEnable", "c.Start" }));

    parent.SetActive(false);
    EXPECT_EQ(Lifecycle().back(), "c.OnDisable");
    Recorder::Journal().clear();
    Frames(2);
    EXPECT_TRUE(Recorder::Journal().empty());
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeverStartsOrUpdates)
{
    GameObject& object = GameObject::Create("a");
    object.SetActive(false);
    Recorder& recorder = Add(object, "a");
    // Disabled while the object is still inactive, so Awake has not run yet. Activation then
    // brings Awake alone, without OnEnable.
    recorder.SetEnabled(false);
    object.SetActive(true);
    Frames(2);
    EXPECT_EQ(Recorder::Journal(), (Journal { "a.Awake" }));
    // OnEnable follows at once and Start in the next frame; Awake is not repeated.
    recorder.SetEnabled(true);
    Frame();
    EXPECT_EQ(Lifecycle(), (Journal { "a.Awake", "a.OnEnable", "a.Start" }));
}

TEST_F(LifecycleTest, DestroyIsCarriedOutAtTheEndOfTheFrame)
{
    GameObject& object = GameObject::Create("a");
    Recorder& recorder = Add(object, "a");
    Ref<GameObject> objectRef(object);
    Ref<Recorder> recorderRef(recorder);
    Frame();

    // Set after a first frame, so that Start is over and the journal below holds nothing but the
    // frame of the destroy.
    recorder.onUpdate = [](Recorder& self) { Destroy(self.gameObject()); };
    Recorder::Journal().clear();
    Frame();
    // The object finished the frame (its LateUpdate ran) and was destroyed after it.
    EXPECT_EQ(Recorder::Journal(), (Journal { "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy" }));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
}

// An object replaced in the frame it was made (a screen asked for again at once) goes without ever
// starting or updating; its replacement starts once.
TEST_F(LifecycleTest, AnObjectDestroyedBeforeItsFirstFrameNeverStarts)
{
    GameObject& parent = GameObject::Create("panel");
    GameObject& first = GameObject::Create("first", parent.transform());
    GameObject& child = GameObject::Create("child", first.transform());
    Add(first, "first");
    Add(child, "child");
    Destroy(first);
    GameObject& second = GameObject::Create("second", parent.transform());
    Add(second, "second");
    Recorder::Journal().clear();
    // Teardown comes after the replacement's whole frame. It goes through the subtree once for
    // OnDisable, parent before child, and then again for OnDestroy, so no object is destroyed
    // while another in the tree is still enabled.
    Frame();
    EXPECT_EQ(Recorder::Journal(),
        (Journal { "second.Start", "second.Update", "second.LateUpdate", "first.OnDisable", "child.OnDisable", "first.OnDestroy",
            "child.OnDestroy" }));

    // A destroy with a delay leaves the object running until then.
    GameObject& later = GameObject::Create("later");
    Add(later, "later");
    // One second outlasts the single frame below, so unlike "first" this object does get its
    // Start.
    Destroy(later, 1.0f);
    Recorder::Journal().clear();
    Frame();
    EXPECT_EQ(Lifecycle(), (Journal { "later.Start" }));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndTheirRefsGoNull)
{
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", parent.transform());
    Add(parent, "p");
    Add(child, "c");
    Ref<GameObject> childRef(child);
    // Takes effect inside the call: the ref is null without a frame being stepped, and for the
    // same reason no Start appears in the journal.
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // Labels are set after the creation hooks, which therefore journal the default label.
    EXPECT_EQ(Lifecycle(),
        (Journal { "r.Awake", "r.OnEnable", "r.Awake", "r.OnEnable", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy" }));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime)
{
    GameObject& object = GameObject::Create("a");
    Ref<GameObject> ref(object);
    Destroy(object, 0.1f);
    Frame(0.05f);
    EXPECT_TRUE(ref);
    // Two steps of 0.05 add up to the delay of 0.1; reaching it is enough, and no third frame is
    // needed.
    Frame(0.05f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, AComponentThatThrowsIsLoggedAndTheFrameGoesOn)
{
    GameObject& object = GameObject::Create("a");
    Add(object, "a").onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    // Added after the thrower on the same object, so its Update shows that neither the rest of the
    // object nor the rest of the list was skipped.
    Add(object, "b");
    LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update of Recorder on 'a' threw: boom"));
    EXPECT_NE(std::find(Recorder::Journal().begin(), Recorder::Journal().end(), "b.Update"), Recorder::Journal().end());
}

TEST_F(LifecycleTest, ApplicationPauseReachesOnlyLiveEnabledComponents)
{
    GameObject& live = GameObject::Create("live");
    Add(live, "live");
    GameObject& sleeping = GameObject::Create("sleeping");
    Add(sleeping, "sleeping").SetEnabled(false);
    Recorder::Journal().clear();
    // No frame has run yet: being awake and enabled is enough to be told, and Start is not
    // required first.
    runtime().ApplicationPause(true);
    runtime().ApplicationPause(false);
    EXPECT_EQ(Recorder::Journal(), (Journal { "live.Pause", "live.Resume" }));
}

TEST_F(LifecycleTest, CopiesMadeInsideCreationHooksWakeBeforeAnyStart)
{
    auto prototype = GameObject::CreatePrototype("child");
    // A prototype's own component runs no hooks; the "copy" entries in the journal all come from
    // the instance, which takes the label over.
    prototype->AddComponent<Recorder>().label = "copy";

    GameObject& object = GameObject::Create("spawner");
    // Inactive while it is set up, so that Awake waits until onAwake has been assigned.
    object.SetActive(false);
    Recorder& spawner = Add(object, "spawner");
    const GameObject* source = prototype.get();
    spawner.onAwake = [source](Recorder&) { Instantiate(*source); };
    object.SetActive(true);
    Frame();
    // The copy's Awake and OnEnable run nested inside the spawner's Awake, before the spawner's
    // own OnEnable. Both Starts wait for the frame, the copy's first.
    EXPECT_EQ(Lifecycle(), (Journal { "spawner.Awake", "copy.Awake", "copy.OnEnable", "spawner.OnEnable", "copy.Start", "spawner.Start" }));
}

TEST_F(LifecycleTest, ComponentsWithoutAPerFrameHookLeaveThatFrameList)
{
    // Overrides no hook at all, so it should end up in none of the three lists, while LateOnly
    // should stay in exactly one.
    struct Quiet : Component { };
    struct LateOnly : Component {
        int lateUpdates = 0;
        void LateUpdate() override { ++lateUpdates; }
    };
    GameObject& object = GameObject::Create("a");
    Quiet& quiet = object.AddComponent<Quiet>();
    LateOnly& late = object.AddComponent<LateOnly>();
    Recorder& recorder = Add(object, "r");
    Frames(2); // Start, then the first calls reach the empty base hooks, which ask to be left out
    for (Hook hook : { Hook::Update, Hook::LateUpdate, Hook::FixedUpdate })
        EXPECT_FALSE(runtime().IsInFrameList(quiet, hook));
    EXPECT_FALSE(runtime().IsInFrameList(late, Hook::Update));
    EXPECT_TRUE(runtime().IsInFrameList(late, Hook::LateUpdate));
    EXPECT_TRUE(runtime().IsInFrameList(recorder, Hook::Update));
    EXPECT_TRUE(runtime().IsInFrameList(recorder, Hook::LateUpdate));
    // One call for each of the two frames: finding out which hooks are empty costs LateOnly no
    // call.
    EXPECT_EQ(late.lateUpdates, 2);

    // Leaving one list does not lose the component's place in the others when it comes back.
    object.SetActive(false);
    EXPECT_FALSE(runtime().IsInFrameList(late, Hook::LateUpdate));
    object.SetActive(true);
    Frame();
    // Coming back restores the LateUpdate place, and the Update list is still without it after a
    // frame.
    EXPECT_TRUE(runtime().IsInFrameList(late, Hook::LateUpdate));
    EXPECT_FALSE(runtime().IsInFrameList(late, Hook::Update));
    // One more than before, from the frame after reactivation.
    EXPECT_EQ(late.lateUpdates, 3);
}
