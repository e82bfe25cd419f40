/*
 * Checks the ways out of the graveyard screen: back to the map, on to the fail screen, or a
 * refusal before the first trade. The tests drive it with key presses through two questions, first
 * the grave and then the confirm, and compare the shown screen with the saved data. The
 * `Traded_A_Zof` progress flag decides between questions and refusal, so it has to be set before
 * the screen is opened. A last test ties the help message to the time the screen shows.
 */
#include "tests/screens/hospital/PlaceSceneTest.h"

#include "foundation/audio/AudioQueries.h"
#include "screens/hospital/GraveyardScreen.h"

namespace {

class GraveyardScreenTest : public PlaceSceneTest {
protected:
    // Null as soon as device 0 shows another screen.
    GraveyardScreen* Graveyard() { return dynamic_cast<GraveyardScreen*>(Shown(DeviceAt(0))); }

    GraveyardScreen& Open()
    {
        ScreensOf(DeviceAt(0)).GoToScreen(Screens::Graveyard);
        GraveyardScreen* graveyard = Graveyard();
        EXPECT_NE(graveyard, nullptr);
        Frame();
        return *graveyard;
    }

    // Waits for the confirm question to take answers.
    void WaitForConfirm(GraveyardScreen& graveyard)
    {
        // Being in the Confirm state is not enough: keys are sent once its Selecting step is
        // reached.
        EXPECT_TRUE(RunUntil([&] { return graveyard.CurrentConfirmState() == GraveyardScreen::ConfirmState::Selecting; }, 3));
    }

    Screens Current() { return ScreensOf(DeviceAt(0)).CurrentScreenID(); }
};

} // namespace

TEST_F(GraveyardScreenTest, TwoYesAnswersEndTheCreatureAndAnyNoLeadsBackToTheMap)
{
    // Without this flag the screen opens in its Refusing state and asks nothing.
    PlayerData::Data().SetProgressFlag(ProgressFlag::Traded_A_Zof);
    struct AnswerCase {
        const char* name;
        std::vector<Key> grave;   // keys on the grave question
        // Left empty when the grave answer alone leads back to the map; the confirm block is then
        // skipped.
        std::vector<Key> confirm; // keys on the confirm question (when it comes)
        bool murdered;
    };
    // Both questions start on No, either side arrow moves from No to Yes, and UpArrow answers. On
    // the confirm question Escape turns Yes back to No, or leaves when No is chosen: in the fourth
    // case RightArrow picks Yes, Escape returns to No and UpArrow answers No. The murder stands
    // last because the cases share one scene and it ends the creature the others need.
    const AnswerCase cases[] = {
        { "No at once", { Key::UpArrow }, {}, false },
        { "Yes then No", { Key::RightArrow, Key::UpArrow }, { Key::UpArrow }, false },
        { "Yes, then back with No chosen", { Key::LeftArrow, Key::UpArrow }, { Key::Escape }, false },
        { "Yes, Yes then back, then No", { Key::RightArrow, Key::UpArrow }, { Key::RightArrow, Key::Escape, Key::UpArrow }, false },
        { "toggled back to No", { Key::RightArrow, Key::LeftArrow, Key::UpArrow }, {}, false },
        { "Yes and Yes", { Key::RightArrow, Key::UpArrow }, { Key::LeftArrow, Key::UpArrow }, true },
    };
    for (const AnswerCase& answer : cases) {
        SCOPED_TRACE(answer.name);
        GraveyardScreen& graveyard = Open();
        ASSERT_EQ(graveyard.CurrentState(), GraveyardScreen::State::Grave);
        // The creature is hidden during the grave question and shows again by the time the confirm
        // question takes answers.
        EXPECT_FALSE(DeviceAt(0).CreatureDisplay()->Visible());
        for (Key key : answer.grave)
            Press(key);
        if (!answer.confirm.empty()) {
            ASSERT_EQ(graveyard.CurrentState(), GraveyardScreen::State::Confirm);
            WaitForConfirm(graveyard);
            EXPECT_TRUE(DeviceAt(0).CreatureDisplay()->Visible());
            for (Key key : answer.confirm)
                Press(key);
        }
        Frame();
        if (!answer.murdered) {
            EXPECT_EQ(Current(), Screens::Map);
            EXPECT_EQ(MapNodeOf(0), MapNodeID::Graveyard);
            EXPECT_FALSE(SavedCreature().failState != CreatureFailState::None);
        } else {
            EXPECT_EQ(Current(), Screens::Home_Fail);
        }
    }
}

TEST_F(GraveyardScreenTest, TheMurderIsSavedBeforeTheFailScreenAndEndsInTheHistory)
{
    PlayerData::Data().SetProgressFlag(ProgressFlag::Traded_A_Zof);
    const std::int32_t goalBefore = PlayerData::Data().GetGoalValue(GoalType::Zofs_Murdered_At_Graveyard);
    GraveyardScreen& graveyard = Open();
    Press(Key::RightArrow);
    Press(Key::UpArrow);
    WaitForConfirm(graveyard);
    Press(Key::RightArrow);
    analytics.events.clear();
    // The key is sent by hand with a single frame between down and up, so the checks see the state
    // right after the answer, before the screen changes.
    keys->KeyDown(Key::UpArrow);
    Frame();
    keys->KeyUp(Key::UpArrow);
    // Saved at once, while the graveyard still shows.
    EXPECT_EQ(Current(), Screens::Graveyard);
    EXPECT_EQ(SavedCreature().failState, CreatureFailState::Dead);
    EXPECT_EQ(SavedCreature().failCause, CreatureCauseOfDeath::Murder);
    EXPECT_TRUE(Saved().HasProgressFlag(ProgressFlag::Murdered_A_Zof_At_Graveyard));
    EXPECT_EQ(Saved().GetGoalValue(GoalType::Zofs_Murdered_At_Graveyard), goalBefore + 1);
    EXPECT_EQ(analytics.CareEvents(), std::vector<std::string> { "ZofMurdered:Default" });
    Frames(2);
    EXPECT_EQ(Current(), Screens::Home_Fail);

    // The fail screen's burial ends the creature: its history entry tells the murder.
    DeviceAt(0).HandleCreatureDeath("");
    PlayerData stored = Saved();
    const PlayerCreatureHistoryData::CreatureHistory* entry = stored.GetCreatureHistoryAtIndex(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->State(), PlayerCreatureHistoryData::HistoryState::Failed);
    EXPECT_EQ(entry->FailCause(), CreatureCauseOfDeath::Murder);
    EXPECT_EQ(entry->CreatureId(), CreatureID::Default);
    EXPECT_FALSE(stored.CurrentDevicesData().GetSlot(0).creatureData.isInitialized);
}

TEST_F(GraveyardScreenTest, BeforeTheFirstTradeInTheGraveyardRefuses)
{
    // The query reads this local by reference, so the test can end the message midway; the hook is
    // cleared at the end because the local dies with the test.
    bool messageRunning = true;
    *AudioQueries::IsTextMessageRunning = [&] { return messageRunning; };
    GraveyardScreen& graveyard = Open();
    EXPECT_EQ(graveyard.CurrentState(), GraveyardScreen::State::Refusing);
    EXPECT_TRUE(DeviceAt(0).CreatureDisplay()->Visible());
    EXPECT_TRUE(DeviceAt(0).CreatureDisplay()->IsMoodOverridden);
    EXPECT_EQ(DeviceAt(0).CreatureDisplay()->MoodOverride, CreatureMood::Sad);
    Press(Key::UpArrow);
    Frames(120);
    EXPECT_EQ(Current(), Screens::Graveyard) << "left while a text message ran";
    messageRunning = false;
    int frames = 0;
    // Frames are counted from the end of the message. A result near two seconds, after the 120
    // frames already spent, shows that the delay does not start while a message runs.
    ASSERT_TRUE(RunUntil([&] { return Current() == Screens::Map; }, 5, [&] { ++frames; }));
    EXPECT_NEAR(frames * FrameDelta, 2.f, 0.1f);
    EXPECT_EQ(MapNodeOf(0), MapNodeID::Graveyard);
    EXPECT_FALSE(DeviceAt(0).CreatureDisplay()->IsMoodOverridden) << "the sad look outlived the graveyard";
    EXPECT_EQ(SavedCreature().failState, CreatureFailState::None);
    *AudioQueries::IsTextMessageRunning = nullptr;
}

TEST_F(GraveyardScreenTest, HelpPlaysTheGraveyardMessageOnlyWhileTheGraveyardShows)
{
    Open();
    DeviceAt(0).HelpCallback.Raise();
    EXPECT_EQ(messages, std::vector<TextMessageID> { TextMessageID::Device_Map_Screen_Graveyard });
    ScreensOf(DeviceAt(0)).GoToScreen(Screens::Home);
    // The count staying at one shows that the graveyard no longer answers the callback after it is
    // left.
    DeviceAt(0).HelpCallback.Raise();
    EXPECT_EQ(messages.size(), 1u);
}
