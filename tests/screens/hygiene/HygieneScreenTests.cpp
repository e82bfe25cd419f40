/*
 * Drives the wash and toilet questions with button presses and checks what reaches the saved
 * record, the sounds, the panels and the device. A test sets a need before StartScene, opens the
 * screen and answers. Yes at or above the species' threshold saves the emptied need at once, then
 * plays a scene under an overridden mood and ends at Home. Below the threshold the screen refuses
 * and asks again, while No leaves for Home_Default. Because the save comes first, a scene cut
 * short must still leave the need at zero and give back the mood and the buttons.
 */
#include "tests/screens/care/CareSceneTest.h"

#include "pet/poop/DeviceBubbler.h"
#include "pet/poop/DevicePooper.h"
#include "screens/hygiene/HygieneScreen.h"
#include "screens/hygiene/PoopScreen.h"
#include "screens/widgets/ScreenBar.h"

namespace {

class HygieneScreenTest : public CareSceneTest {
protected:
    void SetUp() override
    {
        CareSceneTest::SetUp();
        PrepareCreature();
    }

    // The thresholds are read from the species' data, so the rows below stay on the edge when that
    // data changes.
    float FilthThreshold() { return SpeciesOf(CreatureID::Default).FilthThresshold(); }
    float BladderThreshold() { return SpeciesOf(CreatureID::Default).BladderThresshold(); }
    // Reads the stored save rather than the running scene, so a change made only in memory does
    // not pass.
    float SavedStat(CreatureStat stat)
    {
        return static_cast<float>(Saved().CurrentDevicesData().GetSlot(0).creatureData.GetTimedValue(stat)->Value());
    }
};

// Which need each screen answers to, and what a Yes does at and just below the species' threshold.
struct NeedRow {
    const char* name;
    Screens screen;
    CreatureStat stat;
    // Added to the threshold with its sign: 0 lies exactly on it, 0.3 above it and -0.01 just
    // below it.
    float belowThreshold; // offset from the threshold
    // True expects the scene to start and the need to empty; false expects the refusal.
    bool goes;
};

class NeedThresholdTest : public HygieneScreenTest, public ::testing::WithParamInterface<NeedRow> { };

TEST_P(NeedThresholdTest, YesActsExactlyFromTheThreshold)
{
    const NeedRow& row = GetParam();
    // Any stat but Filth takes the bladder's threshold, so a row for a third need must extend this
    // choice.
    const float threshold = row.stat == CreatureStat::Filth ? FilthThreshold() : BladderThreshold();
    const float need = threshold + row.belowThreshold;
    // Set before the scene starts, so the screen opens on this need.
    SetStat(row.stat, need);
    StartScene();
    ASSERT_NE(Open<AbstractScreen>(row.screen), nullptr);
    // Sounds made while opening must not count towards the answer's.
    sounds.clear();

    // Yes is chosen when the question opens, so Center alone answers it.
    Press(PlayerInput::Button::Center);

    if (row.goes) {
        EXPECT_EQ(CountSounds("ui_confirm"), 1);
        EXPECT_EQ(CountSounds("ui_unable"), 0);
        // Written before any animation: the saved value is empty on the frame of the answer.
        EXPECT_NEAR(SavedStat(row.stat), 0.f, 1e-4f);
        EXPECT_TRUE(View().Visible());
        EXPECT_TRUE(View().IsMoodOverridden);
        EXPECT_EQ(View().MoodOverride, CreatureMood::Happy);
        // Waits for any change of screen and compares afterwards, so a wrong destination is
        // reported by its ID and not as a timeout.
        ASSERT_TRUE(RunUntil([&] { return ShownID() != row.screen; }, 15));
        EXPECT_EQ(ShownID(), Screens::Home);
        EXPECT_FALSE(View().IsMoodOverridden) << "the scene's mood stays on the device";
        EXPECT_TRUE(Device0().IsInputEnabled());
    } else {
        EXPECT_EQ(CountSounds("ui_unable"), 1);
        EXPECT_EQ(CountSounds("ui_confirm"), 0);
        EXPECT_TRUE(View().Visible()) << "the creature shows its refusal";
        // The row lies 0.01 under the threshold and the tolerance is 0.001, so even a small change
        // of the need would show.
        EXPECT_NEAR(SavedStat(row.stat), need, 1e-3f) << "a refusal changes nothing";
        // The question comes back once the sad reaction is over.
        ASSERT_TRUE(RunUntil([&] { return !View().Visible(); }, 10));
        EXPECT_EQ(ShownID(), row.screen);
        sounds.clear();
        // A second refusal proves that the screen takes input again and is not stuck in its
        // reaction.
        Press(PlayerInput::Button::Center);
        EXPECT_EQ(CountSounds("ui_unable"), 1) << "the question answers again after a refusal";
    }
}

// Each need is tried on the threshold, well above it and 0.01 below it. The row's name becomes
// part of the test's name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Needs, NeedThresholdTest,
    ::testing::Values(NeedRow { "WashAtThreshold", Screens::Hygiene, CreatureStat::Filth, 0.f, true },
        NeedRow { "WashAbove", Screens::Hygiene, CreatureStat::Filth, 0.3f, true },
        NeedRow { "NoWashJustBelow", Screens::Hygiene, CreatureStat::Filth, -0.01f, false },
        NeedRow { "ToiletAtThreshold", Screens::Poop, CreatureStat::Bladder, 0.f, true },
        NeedRow { "ToiletAbove", Screens::Poop, CreatureStat::Bladder, 0.4f, true },
        NeedRow { "NoToiletJustBelow", Screens::Poop, CreatureStat::Bladder, -0.01f, false }),
    [](const auto& info) { return std::string(info.param.name); });

// The question's buttons, the same on both screens.
struct ChoiceRow {
    const char* name;
    Screens screen;
};

class QuestionTest : public HygieneScreenTest, public ::testing::WithParamInterface<ChoiceRow> { };

// The expected ui_next counts run on from one clear: 0 for Right on Yes, 1 for the first Left,
// still 1 for the second, 2 for Right back to Yes and 3 for the first back key.
TEST_P(QuestionTest, LeftRightAndTheBackKeyMoveTheChoiceOnlyOnAChange)
{
    StartScene();
    ASSERT_NE(Open<AbstractScreen>(GetParam().screen), nullptr);
    sounds.clear();
    // No on the left, Yes (chosen at first) on the right.
    Press(PlayerInput::Button::Right);
    EXPECT_EQ(CountSounds("ui_next"), 0) << "Yes is already chosen";
    Press(PlayerInput::Button::Left);
    EXPECT_EQ(CountSounds("ui_next"), 1);
    Press(PlayerInput::Button::Left);
    EXPECT_EQ(CountSounds("ui_next"), 1);
    Press(PlayerInput::Button::Right);
    EXPECT_EQ(CountSounds("ui_next"), 2);
    // The two screens name their root panel differently. Cursor and icon share the parent
    // SelectorPanel, so their local positions can be compared directly.
    const glm::vec2 onYes
        = glm::vec2(Find(GetParam().screen == Screens::Hygiene ? "MainPanel/SelectorPanel/Cursor" : "UIPanel/SelectorPanel/Cursor")
                ->transform()
                .localPosition());
    const glm::vec2 yesIcon
        = glm::vec2(Find(GetParam().screen == Screens::Hygiene ? "MainPanel/SelectorPanel/IconYes" : "UIPanel/SelectorPanel/IconYes")
                ->transform()
                .localPosition());
    EXPECT_EQ(onYes, yesIcon);

    // The back key first moves to No, then answers No.
    Back();
    EXPECT_EQ(CountSounds("ui_next"), 3);
    EXPECT_EQ(ShownID(), GetParam().screen);
    // With No already chosen, the same key now answers, with ui_cancel in place of ui_next.
    Back();
    EXPECT_EQ(CountSounds("ui_cancel"), 1);
    EXPECT_EQ(ShownID(), Screens::Home_Default);
}

TEST_P(QuestionTest, CenterOnNoLeavesForTheDefaultHomeScreen)
{
    // Both needs are raised whichever screen is asked, so the checks at the end also catch a No
    // that empties the other screen's need.
    SetStat(CreatureStat::Filth, 1);
    SetStat(CreatureStat::Bladder, 1);
    StartScene();
    ASSERT_NE(Open<AbstractScreen>(GetParam().screen), nullptr);
    Press(PlayerInput::Button::Left);
    sounds.clear();
    Press(PlayerInput::Button::Center);
    EXPECT_EQ(CountSounds("ui_cancel"), 1);
    EXPECT_EQ(ShownID(), Screens::Home_Default);
    EXPECT_NEAR(SavedStat(CreatureStat::Filth), 1.f, 1e-3f);
    EXPECT_NEAR(SavedStat(CreatureStat::Bladder), 1.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, QuestionTest,
    ::testing::Values(ChoiceRow { "Hygiene", Screens::Hygiene }, ChoiceRow { "Toilet", Screens::Poop }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HygieneScreenTest, AWashFoamsTheDeviceAndEmptiesTheBarFromTheStartValue)
{
    SetStat(CreatureStat::Filth, 0.8);
    StartScene();
    auto* screen = Open<HygieneScreen>(Screens::Hygiene);
    ASSERT_NE(screen, nullptr);
    // The bar goes with its screen; the reference reads null once it has.
    engine::Ref<ScreenBar> bar(Find("MainPanel/BarPanel/Bar/Frame")->GetComponent<ScreenBar>());
    ASSERT_TRUE(bar);
    EXPECT_NEAR(bar->Value(), 0.8f, 1e-3f);
    EXPECT_EQ(Device0().Bubbler()->BubbleCount(), 0);

    Press(PlayerInput::Button::Center);
    EXPECT_EQ(screen->CurrentState(), HygieneScreen::State::Cleaning);
    EXPECT_FLOAT_EQ(AlphaOf("MainPanel/SelectorPanel"), 0);
    EXPECT_FLOAT_EQ(AlphaOf("WashingPanel"), 1);
    EXPECT_NEAR(bar->Value(), 0.8f, 1e-3f) << "the bar starts where the filth was";

    // Half a second on, the bubbles foam for 1.5 s while the bar falls.
    Frames(static_cast<int>(0.5f / FrameDelta) + 2);
    // Half of the 1.5 s fall has passed here. The bounds are wide on purpose: they only require
    // that the bar has left 0.8 and is not yet empty.
    Frames(static_cast<int>(0.75f / FrameDelta));
    EXPECT_GT(bar->Value(), 0.05f);
    EXPECT_LT(bar->Value(), 0.75f);
    // 0.75 s and 0.85 s make 1.6 s, just past the 1.5 s the bar needs to empty.
    Frames(static_cast<int>(0.85f / FrameDelta));
    EXPECT_NEAR(bar->Value(), 0.f, 1e-3f);
    EXPECT_GT(Device0().Bubbler()->BubbleCount(), 0);
    EXPECT_LE(Device0().Bubbler()->BubbleCount(), DeviceBubbler::MAX_BUBBLES);
    ASSERT_TRUE(RunUntil([&] { return ShownID() == Screens::Home; }, 3));
}

TEST_F(HygieneScreenTest, AWashCutShortKeepsTheCreatureCleanAndGivesItsMoodBack)
{
    SetStat(CreatureStat::Filth, 0.9);
    StartScene();
    ASSERT_NE(Open<HygieneScreen>(Screens::Hygiene), nullptr);
    Press(PlayerInput::Button::Center);
    // A few frames in, the wash is still running when the screen is changed under it.
    Frames(10);
    ScreensOf(Device0()).GoToScreen(Screens::Stars);
    Frame();
    // The need was saved as empty on the answer, so leaving early cannot bring the filth back.
    EXPECT_NEAR(SavedStat(CreatureStat::Filth), 0.f, 1e-4f);
    EXPECT_FALSE(View().IsMoodOverridden);
    EXPECT_FALSE(View().Visible());
}

TEST_F(HygieneScreenTest, TheToiletSceneSilencesTheDeviceAndLandsAHappyPoopOnIt)
{
    SetStat(CreatureStat::Bladder, 0.9);
    StartScene();
    auto* screen = Open<PoopScreen>(Screens::Poop);
    ASSERT_NE(screen, nullptr);
    // The bar goes with its screen; the reference reads null once it has.
    engine::Ref<ScreenBar> bar(Find("UIPanel/BarPanel/Bar/Frame")->GetComponent<ScreenBar>());
    ASSERT_TRUE(bar);
    EXPECT_NEAR(bar->Value(), 0.9f, 1e-3f);
    // Taken before the scene as the baseline: a poop on the body lowers the mean red of the
    // device's picture.
    const float cleanRed = Device0().Pooper()->MeanRed();

    Press(PlayerInput::Button::Center);
    EXPECT_EQ(screen->CurrentState(), PoopScreen::State::Pooping);
    EXPECT_FALSE(Device0().IsInputEnabled());
    EXPECT_FLOAT_EQ(AlphaOf("UIPanel/SelectorPanel"), 0);
    EXPECT_NEAR(SavedStat(CreatureStat::Bladder), 0.f, 1e-4f);

    // Buttons pressed during the scene do nothing.
    sounds.clear();
    Press(PlayerInput::Button::Right);
    Press(PlayerInput::Button::Center);
    EXPECT_EQ(CountSounds("ui_next"), 0);
    EXPECT_EQ(CountSounds("ui_cancel"), 0);

    // The sound marks the landing, so the body is compared right after it and not at a guessed
    // time.
    ASSERT_TRUE(RunUntil([&] { return CountSounds("poop") > 0; }, 3)) << "no big poop";
    EXPECT_LT(Device0().Pooper()->MeanRed(), cleanRed) << "the poop did not land on the body";
    // The wait also ends when the bar is gone, since reading a destroyed bar would fail. The next
    // assertion tells the two endings apart.
    ASSERT_TRUE(RunUntil([&] { return !bar || bar->Value() < 1e-3f; }, 15)) << "the bar empties during the scene";
    ASSERT_TRUE(bar) << "the scene ended before its bar emptied";
    ASSERT_TRUE(RunUntil([&] { return ShownID() != Screens::Poop; }, 15));
    EXPECT_EQ(ShownID(), Screens::Home);
    EXPECT_FALSE(bar) << "the bar went with its screen";
    EXPECT_TRUE(Device0().IsInputEnabled());
    EXPECT_FALSE(View().IsMoodOverridden);
}

// Ways the toilet scene can be cut short; each must give the device its buttons back.
struct CutRow {
    const char* name;
    // Gets the device and ends the scene in its own way while the buttons are off.
    std::function<void(Device&)> cut;
};

class ToiletCutShortTest : public HygieneScreenTest, public ::testing::WithParamInterface<CutRow> { };

TEST_P(ToiletCutShortTest, TheDeviceGetsItsButtonsAndMoodBack)
{
    SetStat(CreatureStat::Bladder, 1);
    StartScene();
    ASSERT_NE(Open<PoopScreen>(Screens::Poop), nullptr);
    Press(PlayerInput::Button::Center);
    Frames(20);
    // Without this the test would also pass if the scene had never taken the buttons away.
    ASSERT_FALSE(Device0().IsInputEnabled());
    GetParam().cut(Device0());
    // Two frames pass before the checks, so the release need not happen inside the cut itself.
    Frames(2);
    EXPECT_TRUE(Device0().IsInputEnabled());
    EXPECT_FALSE(View().IsMoodOverridden);
    EXPECT_NEAR(SavedStat(CreatureStat::Bladder), 0.f, 1e-4f) << "the poop was saved at the start";
}

// The cuts differ in who ends the scene: a change of screen, a cleared manager, or the destruction
// of the screen's own object.
INSTANTIATE_TEST_SUITE_P(Cuts, ToiletCutShortTest,
    ::testing::Values(CutRow { "AnotherScreen", [](Device& device) { ScreenManager::Of(&device)->GoToScreen(Screens::Stars); } },
        CutRow { "DeviceCleared", [](Device& device) { ScreenManager::Of(&device)->Clear(); } },
        CutRow { "ScreenDestroyed",
            [](Device& device) {
                // Destroys the screen's object without asking the manager to change screens, so
                // giving back the buttons cannot depend on a regular exit.
                for (const auto& child : ScreenManager::Of(&device)->MainPanel()->transform().Children())
                    if (child->GetComponent<PoopScreen>())
                        engine::Destroy(*child);
            } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
