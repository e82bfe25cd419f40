/*
 * Follows the main scene controller from its creation to the start of play, and checks how it
 * counts sessions and play time. A controller starts play by itself after a delay unless a title
 * scene exists, and StartGame does the same on request. The fixture listens to the global start
 * message and holds a play record whose counters show what the controller reported. Time is
 * advanced in chosen steps, so the delays can be checked from both sides.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/FakeCloudSave.h"
#include "foundation/core/AbstractTitleScene.h"
#include "foundation/core/MainScene.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/time/TimeManager.h"
#include "tests/foundation/RecordingPlayRecord.h"
#include "tests/support/RuntimeTest.h"

namespace {

// Any title screen controller keeps the main scene from starting by itself.
class StandInTitleScene final : public AbstractTitleScene { };

class MainSceneTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterFoundationTypes();
        Messenger::GameStart.Join(_gameStart);
    }

    RecordingPlayRecord record;

    MainScene& MakeMainScene() { return engine::GameObject::Create("MainScene").AddComponent<MainScene>(); }

    // Declared before the handler that increments it, so it is initialised by the time the handler
    // exists.
    int _gameStarts = 0;
    engine::Handler<> _gameStart { [this] { ++_gameStarts; } };
};

TEST_F(MainSceneTest, WithoutATitleScenePlayStartsOneSecondAfterTheFirstFrame)
{
    MainScene& scene = MakeMainScene();
    EXPECT_EQ(MainScene::Instance(), &scene);
    Frames(7, 0.125f); // 0.875 s
    EXPECT_FALSE(scene.IsStarted);
    // Brings the total to 1.25 s, past the one-second delay even when that is counted from the end
    // of the first frame.
    Frames(3, 0.125f);
    EXPECT_TRUE(scene.IsStarted);
    EXPECT_EQ(_gameStarts, 1);
}

TEST_F(MainSceneTest, BeneathATitleScenePlayNeverStartsByItself)
{
    // Created before the main scene, so it is already there when the controller decides whether to
    // start by itself.
    engine::GameObject::Create("Title").AddComponent<StandInTitleScene>();
    MainScene& scene = MakeMainScene();
    Frames(30, 0.125f);
    EXPECT_FALSE(scene.IsStarted);
    scene.StartGame();
    EXPECT_TRUE(scene.IsStarted);
}

TEST_F(MainSceneTest, StartGameRunsOnceAndLateListenersAreNeverCalled)
{
    MainScene& scene = MakeMainScene();
    int early = 0;
    int late = 0;
    scene.OnStartGameEvent.Join(engine::Handler<>([&] { ++early; }));
    scene.StartGame();
    // Joined after the start, this listener gets no replay of the event. Code that may arrive late
    // has to check IsStarted instead.
    scene.OnStartGameEvent.Join(engine::Handler<>([&] { ++late; }));
    scene.StartGame();
    // Five seconds pass the point of the automatic start, which must not start play a second time.
    Frames(40, 0.125f);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(_gameStarts, 1);
}

TEST_F(MainSceneTest, AFirstRunCountsItsSessionOnTheFirstFrame)
{
    MakeMainScene();
    // The reminder is updated during creation, before any frame, while the session is counted in
    // the first frame.
    EXPECT_EQ(record.reminderUpdates, 1);
    Frame();
    EXPECT_EQ(record.sessions, 1);
    EXPECT_TRUE(MainScene::HasCurrentSessionBeenRecorded());
}

TEST_F(MainSceneTest, ALaterRunCountsOnceAfterAMinuteAndReloadsCountNothing)
{
    // An earlier session in the record makes this a later run, which has to last before it counts.
    record.sessions = 1;
    MainScene& scene = MakeMainScene();
    Frames(2, 30.f); // 60 s of real time: not more than a minute yet
    EXPECT_EQ(record.sessions, 1);
    // The total is now 61 s, and the limit must be exceeded, not just reached.
    Frame(1.f);
    EXPECT_EQ(record.sessions, 2);

    engine::Destroy(scene.gameObject());
    Frame();
    MakeMainScene();
    Frames(3, 30.f);
    // The new controller runs for 90 s without counting again, so the mark that this session was
    // recorded outlives the scene object.
    EXPECT_EQ(record.sessions, 2);
}

TEST_F(MainSceneTest, PlayTimeGrowsByRealTimeEvenWithEverySpeedAtZero)
{
    MakeMainScene();
    Frame();
    double before = record.playTime;
    TimeManager::SetAll(0.f);
    // Ten frames of 0.25 s add 2.5 s although every game speed is 0, so the total can't come from
    // scaled time.
    Frames(10, 0.25f);
    EXPECT_NEAR(record.playTime - before, 2.5, 1e-6);
}

TEST_F(MainSceneTest, OnlyTheFirstControllerRegisters)
{
    MainScene& first = MakeMainScene();
    MainScene& second = MakeMainScene();
    EXPECT_EQ(MainScene::Instance(), &first);
    engine::DestroyImmediate(second.gameObject());
    // Destroying a controller that was never registered must leave the registered one in place;
    // clearing the instance without that check would fail here.
    EXPECT_EQ(MainScene::Instance(), &first);
    engine::DestroyImmediate(first.gameObject());
    EXPECT_EQ(MainScene::Instance(), nullptr);
}

} // namespace
