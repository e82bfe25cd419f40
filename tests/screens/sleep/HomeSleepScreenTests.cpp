/*
 * Drives the sleep screen by key presses through its whole life: the question, the refusal of a
 * rested creature, the way to bed, the offer to double the sleep speed, waking and death. The
 * fixture lowers the sources of chance by fixing the Default species' sleep threshold, and records
 * analytics calls and doubler requests. Tests first change the record in memory, then call Open,
 * which saves it and builds the scene from there. After that they press keys, run frames until a
 * state is reached, and check the live record as well as the saved one. The device's swipe lock
 * serves as the sign that a routine has ended.
 */
#include "tests/screens/ScreenSceneTest.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/DeviceDatabase.h"
#include "data/progression/ItemReceipt.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/resources/Resources.h"
#include "engine/ui/core/CanvasGroup.h"
#include "screens/framework/Doubler.h"
#include "screens/sleep/HomeSleepScreen.h"
#include "screens/sleep/SleepAnalytics.h"
#include "screens/widgets/ScreenBar.h"
#include "screens/widgets/ScreenCursor.h"
#include "tests/support/OrdinaryQuit.h"
#include "tests/support/SaveWrites.h"

#include <functional>
#include <vector>

namespace {

using engine::input::KeyCode;

// The analytics facade with the sleep event: each call's answer.
class RecordingSleepAnalytics final : public AnalyticsManager, public SleepAnalytics {
public:
    void ZofHatched(CreatureID) override { }
    void EggHatched(EggID) override { }
    void EggUnlocked(EggID) override { }
    void AvatarItemUnlocked(std::string_view) override { }
    void BackgroundUnlocked(std::string_view) override { }
    void DeviceSkinUnlocked(std::string_view) override { }
    // Each report adds one entry, so comparing the whole vector checks both the answer and that it
    // was reported once; an empty vector means no report was made.
    void ZofPutToBed(bool doubled) override { putToBed.push_back(doubled); }

    std::vector<bool> putToBed;
};

// Shared ground for the sleep tests. The members device and manager are null until Open has run,
// so helpers that read through them, such as Creature, may be used only afterwards.
class HomeSleepScreenTest : public ScreenSceneTest {
protected:
    static constexpr const char* TEMPLATE = "Devices/Screens/Sleep/HomeSleepScreen";
    // One half has an exact binary form, so a fatigue of 0.5 meets the threshold exactly, with no
    // rounding to decide the case.
    static constexpr float THRESHOLD = 0.5f;

    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        // The recorder is passed by address and stays a member of this fixture. The base SetUp
        // runs first, so this recorder is the instance left in place.
        AnalyticsManager::SetInstance(&sleepAnalytics);
        UseSleepThreshold(THRESHOLD);
        // Both slots get a creature, because one test opens the device in slot 1.
        for (int i = 0; i < 2; ++i)
            HatchDefault(i);
    }

    // The species catalogue with the Default species tired from `threshold`, in the run's cache.
    static void UseSleepThreshold(float threshold)
    {
        // The shipped catalogue is edited as JSON and read into a new object, so everything but
        // the threshold keeps its authored value. A failed assertion here leaves only this
        // function, yet it still counts as fatal and keeps the test body from running.
        const auto text = engine::Resources::LoadText(CreatureDatabase::RESOURCE_PATH);
        ASSERT_TRUE(text.has_value());
        nlohmann::json json = nlohmann::json::parse(*text);
        for (auto& creature : json["_creatures"])
            if (creature["_id"].get<int>() == static_cast<int>(CreatureID::Default)) {
                creature["_sleepThresshold"] = threshold;
                creature["_useCustom_sleepThresshold"] = true;
            }
        auto catalogue = std::make_unique<CreatureDatabase>();
        JsonSerialize::Json::Overwrite(json.dump(), *catalogue);
        // The old catalogue is unloaded before the new one is put under the same path; the other
        // way round, the unload could drop the edited one.
        CreatureDatabase::Unload();
        engine::RunContext::Current().Assets().Put<CreatureDatabase>(CreatureDatabase::RESOURCE_PATH, std::move(catalogue));
    }

    // Writes to the record in memory. Call it before Open, which saves the record and builds the
    // scene.
    static void SetFatigue(int slot, double value) { Slot(slot).creatureData.GetTimedValue(CreatureStat::Fatigue)->SetValue(value); }

    // The doubler window as the test answers it.
    void InstallDoubler()
    {
        *Doubler::Panel = [this](Doubler::Context context, std::function<void(Doubler::Action)> success, std::function<void()> fail) {
            // Nothing is answered here: both callbacks are kept, so the screen goes on waiting
            // until the test calls one of them. That gives the tests a period in which the offer
            // stays open.
            doublerContexts.push_back(context);
            // The callback is captured by copy, since the parameter is gone once this function
            // returns. The action is fixed to Ad, so a test can call it without arguments.
            doublerSuccess = [success] { success(Doubler::Action::Ad); };
            doublerFail = std::move(fail);
        };
    }

    // The scene on the saved record; `screen` opened on device `index` (0 is focused).
    HomeSleepScreen& Open(int index = 0, Screens screen = Screens::Sleep)
    {
        // The slots are unlocked before the save so that the scene finds both devices usable.
        UnlockSlots(2);
        PlayerData::Save();
        nlohmann::json references = RecordedReferences();
        references["_sleepScreen"] = TEMPLATE;
        manager = &MakeScreenScene(references);
        Frame();
        device = manager->GetDevice(index);
        // With Screens::None no screen is asked for, and the device shows the one its own rules
        // pick. The tests of creatures already asleep depend on this.
        if (screen != Screens::None)
            ScreensOf(*device).GoToScreen(screen);
        Frames(2);
        auto* sleep = dynamic_cast<HomeSleepScreen*>(Shown(*device));
        // An ASSERT macro returns without a value and so cannot stand in a function that returns a
        // reference.
        EXPECT_NE(sleep, nullptr) << LabelOf(Shown(*device));
        // Sounds from opening the screen are dropped, so a test sees only those its own presses
        // cause.
        sounds.clear();
        return *sleep;
    }

    // Frames until the predicate holds, at most `seconds` of them.
    bool RunUntil(const std::function<bool()>& done, float seconds = 10)
    {
        // Time is counted in frame steps, not by the clock. The predicate is asked before each
        // frame, so one that already holds costs no frame.
        for (float t = 0; t < seconds; t += FrameDelta) {
            if (done())
                return true;
            Frame();
        }
        // The last frame may have brought the awaited state, so the predicate gets one more look.
        return done();
    }

    // Reads the alpha of the group at the path alone. UI can therefore stand at 1 while
    // UI/Selector inside it stands at 0, as it does for a sleeping creature.
    static float AlphaOf(const HomeSleepScreen& screen, const char* path)
    {
        return screen.transform().Find(path)->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha();
    }

    const CreatureDataContainer& Creature() const { return device->Data()->CreatureRecord(); }

    RecordingSleepAnalytics sleepAnalytics;
    std::vector<Doubler::Context> doublerContexts;
    std::function<void()> doublerSuccess;
    std::function<void()> doublerFail;
    DeviceManager* manager = nullptr;
    Device* device = nullptr;
};

// One fatigue value, set against the threshold of 0.5, and whether Yes is expected to lead to
// sleep.
struct TirednessCase {
    const char* name;
    double fatigue;
    bool sleeps;
};

class HomeSleepTirednessTest : public HomeSleepScreenTest, public ::testing::WithParamInterface<TirednessCase> { };

} // namespace

// Each case presses Yes once and then follows one of two paths: the animation into sleep, or a
// refusal that returns to the question.
TEST_P(HomeSleepTirednessTest, YesSleepsFromTheSpeciesThresholdAndRefusesBelowIt)
{
    SetFatigue(0, GetParam().fatigue);
    HomeSleepScreen& screen = Open();
    ASSERT_EQ(screen.CurrentState(), HomeSleepScreen::State::Selecting);
    EXPECT_FALSE(device->CreatureDisplay()->Visible()) << "the choice shows without the creature";
    EXPECT_NEAR(screen.transform().Find("UI/BarPanel/Bar")->gameObject().GetComponent<ScreenBar>()->Value(), GetParam().fatigue, 1e-4);
    // UpArrow acts as the Center button, and Yes is the choice at the start, so this press answers
    // Yes.
    Press(KeyCode::UpArrow);
    if (GetParam().sleeps) {
        // Only the first sound is compared, as the way to bed may add others; the refusal below
        // compares the whole list.
        EXPECT_EQ(ScreenSounds().front(), "ui_confirm");
        EXPECT_EQ(screen.CurrentState(), HomeSleepScreen::State::AnimatingToSleep);
        EXPECT_FALSE(device->CanChangeDevice());
        // The lock taken at the press is released when the routine is over, so waiting for it
        // replaces a guessed number of frames.
        ASSERT_TRUE(RunUntil([&] { return device->CanChangeDevice(); }));
        EXPECT_EQ(screen.CurrentState(), HomeSleepScreen::State::Sleeping);
        EXPECT_TRUE(Creature().IsSleeping());
        // Read back from the store, which shows that falling asleep was saved and not just set in
        // memory.
        PlayerData saved = Saved();
        EXPECT_EQ(saved.CurrentDevicesData().GetSlot(0).creatureData.currentActivity, CreatureActivity::Sleeping);
        EXPECT_TRUE(device->CreatureDisplay()->Visible());
        EXPECT_FLOAT_EQ(AlphaOf(screen, "UI"), 1.f);
        EXPECT_FLOAT_EQ(AlphaOf(screen, "UI/Selector"), 0.f);
    } else {
        EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "ui_unable" });
        EXPECT_EQ(screen.CurrentState(), HomeSleepScreen::State::Refusing);
        // The question is hidden in the refusal and must be visible again when the choice returns.
        EXPECT_FLOAT_EQ(AlphaOf(screen, "UI"), 0.f);
        ASSERT_TRUE(RunUntil([&] { return screen.CurrentState() == HomeSleepScreen::State::Selecting; }));
        EXPECT_TRUE(screen.IsYesSelected()) << "the choice comes back on Yes";
        EXPECT_FLOAT_EQ(AlphaOf(screen, "UI"), 1.f);
        EXPECT_FALSE(Creature().IsSleeping());
        EXPECT_TRUE(device->CanChangeDevice());
    }
}

// The values sit on both sides of the limit: 0.5 sleeps because the threshold itself counts as
// tired, while 0.49 is refused. The names become part of the test names, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HomeSleepTirednessTest,
    ::testing::Values(TirednessCase { "AtTheThreshold", 0.5, true }, TirednessCase { "AboveIt", 0.9, true },
        TirednessCase { "JustBelowIt", 0.49, false }, TirednessCase { "Rested", 0.0, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeSleepScreenTest, LeftAndRightMoveTheCursorBetweenYesAndNoAndNoGoesHome)
{
    HomeSleepScreen& screen = Open();
    const auto* cursor = screen.transform().Find("UI/Selector/Cursor")->gameObject().GetComponent<ScreenCursor>();
    const glm::vec2 yes(screen.transform().Find("UI/Selector/Yes")->localPosition());
    const glm::vec2 no(screen.transform().Find("UI/Selector/No")->localPosition());
    // The cursor takes the icon's own local position, so the two can be compared exactly.
    EXPECT_EQ(cursor->Position(), yes);

    // No on the left, Yes (chosen at first) on the right.
    EXPECT_LT(no.x, yes.x);
    Press(KeyCode::RightArrow);
    EXPECT_TRUE(ScreenSounds().empty()) << "Yes again changes nothing";
    Press(KeyCode::LeftArrow);
    EXPECT_FALSE(screen.IsYesSelected());
    EXPECT_EQ(cursor->Position(), no);
    EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "ui_next" });
    Press(KeyCode::RightArrow);
    EXPECT_EQ(cursor->Position(), yes);
    // Back to No, so that the confirmation below answers No.
    Press(KeyCode::LeftArrow);

    sounds.clear();
    Press(KeyCode::UpArrow);
    EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "ui_cancel" });
    EXPECT_EQ(LabelOf(Shown(*device)), "Home_Default");
    // Leaving by No must not touch the creature's activity.
    EXPECT_FALSE(Creature().IsSleeping());
}

// One path through the doubler offer. The flag decides whether the offer appears at all, and
// doubles decides which of the two kept callbacks the test calls.
struct DoublerCase {
    const char* name;
    bool firstSleepFlag;
    // Answer of the doubler: true success, false fail; ignored without the flag.
    bool doubles;
};

class HomeSleepDoublerTest : public HomeSleepScreenTest, public ::testing::WithParamInterface<DoublerCase> { };

// The test stops at the open offer, checks that the screen holds the swipe and has reported
// nothing, then gives the answer and checks the record, the store, the sound and the panel.
TEST_P(HomeSleepDoublerTest, TheDoublerIsOfferedOnlyOnceTheFirstSleepFlagIsSetAndItsAnswerIsReported)
{
    const DoublerCase& c = GetParam();
    InstallDoubler();
    if (c.firstSleepFlag)
        PlayerData::Data().SetProgressFlag(ProgressFlag::First_Sleep);
    // Well above the threshold of 0.5, so Yes is sure to be accepted.
    SetFatigue(0, 0.8);
    HomeSleepScreen& screen = Open();
    Press(KeyCode::UpArrow);
    // Either event ends the wait: without the flag the swipe comes back, with it the doubler is
    // asked first. Waiting for the swipe alone would run out of time while the offer is open.
    ASSERT_TRUE(RunUntil([&] { return device->CanChangeDevice() || !doublerContexts.empty(); }));
    if (!c.firstSleepFlag) {
        EXPECT_TRUE(doublerContexts.empty());
        EXPECT_TRUE(sleepAnalytics.putToBed.empty());
        EXPECT_TRUE(device->CanChangeDevice());
        EXPECT_FALSE(Creature().IsSleepSpeedDoubled());
        return;
    }
    // This must be fatal: the callbacks below are set together with the recorded context, and
    // calling an empty std::function throws.
    ASSERT_EQ(doublerContexts, std::vector<Doubler::Context> { Doubler::Context::Sleep_Speed });
    EXPECT_EQ(screen.CurrentState(), HomeSleepScreen::State::Sleeping);
    // Several frames pass without an answer, so a lock that merely lasted a moment longer would be
    // noticed.
    Frames(10);
    EXPECT_FALSE(device->CanChangeDevice()) << "no swipe while the doubler is open";
    EXPECT_TRUE(sleepAnalytics.putToBed.empty());

    // From here on only sounds that follow the answer are counted.
    sounds.clear();
    (c.doubles ? doublerSuccess : doublerFail)();
    ASSERT_TRUE(RunUntil([&] { return device->CanChangeDevice(); }));
    EXPECT_EQ(sleepAnalytics.putToBed, std::vector<bool> { c.doubles });
    EXPECT_EQ(Creature().IsSleepSpeedDoubled(), c.doubles);
    PlayerData saved = Saved();
    EXPECT_EQ(saved.CurrentDevicesData().GetSlot(0).creatureData.isSleepSpeedDoubled, c.doubles);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sleep_doublespeed"), c.doubles ? 1 : 0);
    // The panel's alpha is read one frame after the swipe returns.
    Frame();
    EXPECT_FLOAT_EQ(AlphaOf(screen, "Doubler"), c.doubles ? 1.f : 0.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HomeSleepDoublerTest,
    ::testing::Values(
        DoublerCase { "WithoutTheFlag", false, false }, DoublerCase { "Declined", true, false }, DoublerCase { "Doubled", true, true }),
    [](const auto& info) { return std::string(info.param.name); });

// A doubling by the Double item spends it in the write that doubles the speed, a second after the
// answer: a game closed in that second keeps the item.
TEST_F(HomeSleepScreenTest, TheDoubleItemIsSpentInTheWriteThatDoublesTheSpeed)
{
    // The item is granted before Open saves the record, so the store holds it before the offer is
    // made.
    PlayerData::Data().ProcessItemReceipt(ItemReceipt::Consumable(ConsumableItemID::Double, 1));
    // Empty until the screen asks for a doubling, so its truth value doubles as the sign that the
    // offer is open.
    std::function<void(Doubler::Action)> late;
    *Doubler::Panel = [&late](Doubler::Context, std::function<void(Doubler::Action)> success, std::function<void()>) { late = success; };
    PlayerData::Data().SetProgressFlag(ProgressFlag::First_Sleep);
    SetFatigue(0, 0.8);
    Open();
    Press(KeyCode::UpArrow);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(late); }));
    // The item count, the speed flag and the goal counter are read as one group from a stored
    // record, so a write that held only part of the change would show up.
    SaveWrites writes;
    writes.ExpectWholeOrNone(
        "the doubled sleep",
        [](const PlayerData& stored) -> std::vector<long long> {
            // The reader receives a const record; the copy is one it can call the non-const
            // accessors on.
            PlayerData record = stored;
            return { record.GetConsumableItemCount(ConsumableItemID::Double),
                record.CurrentDevicesData().GetSlot(0).creatureData.isSleepSpeedDoubled,
                record.GetGoalValue(GoalType::Player_Rewards_Doubled) };
        },
        [&] {
            late(Doubler::Action::Item);
            // The callback is dropped after its single use, along with whatever it captured.
            late = nullptr;
            // Ten frames fall inside the second between the answer and the doubling, when the
            // store must still hold the item.
            Frames(10);
            EXPECT_EQ(NextLaunchRecord().GetConsumableItemCount(ConsumableItemID::Double), 1) << "kept until the speed doubles";
            ASSERT_TRUE(RunUntil([&] { return device->CanChangeDevice(); }));
        });
    EXPECT_EQ(PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Double), 0);
    EXPECT_TRUE(Creature().IsSleepSpeedDoubled());
    EXPECT_EQ(sleepAnalytics.putToBed, std::vector<bool> { true });
}

// No panel is installed here. The false report shows that the offer was reached and declined by
// itself, whereas without the progress flag nothing is reported at all.
TEST_F(HomeSleepScreenTest, WithoutAHudTheDoublerAnswersNoAndTheSleepGoesOnAtNormalSpeed)
{
    PlayerData::Data().SetProgressFlag(ProgressFlag::First_Sleep);
    SetFatigue(0, 0.8);
    HomeSleepScreen& screen = Open();
    Press(KeyCode::UpArrow);
    ASSERT_TRUE(RunUntil([&] { return device->CanChangeDevice(); }));
    EXPECT_EQ(sleepAnalytics.putToBed, std::vector<bool> { false });
    EXPECT_EQ(screen.CurrentState(), HomeSleepScreen::State::Sleeping);
    EXPECT_FALSE(Creature().IsSleepSpeedDoubled());
}

TEST_F(HomeSleepScreenTest, ASleepingCreaturesHomeOpensAsleepAndCenterWakesItAndGoesHome)
{
    SetFatigue(0, 0.8);
    // The container is a temporary over the slot's own record, so the sleep it starts outlives it
    // and is in place before the scene is built.
    CreatureDataContainer(Slot(0).creatureData).StartCreatureSleep();
    HomeSleepScreen& screen = Open(0, Screens::None);
    EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::Sleep) << "the home rule sends a sleeping creature here";
    EXPECT_EQ(screen.CurrentState(), HomeSleepScreen::State::Sleeping);
    EXPECT_FLOAT_EQ(AlphaOf(screen, "UI/Selector"), 0.f);
    EXPECT_FLOAT_EQ(AlphaOf(screen, "UI"), 1.f);

    Press(KeyCode::LeftArrow);
    EXPECT_EQ(screen.CurrentState(), HomeSleepScreen::State::Sleeping) << "only Center wakes";
    Press(KeyCode::UpArrow);
    EXPECT_EQ(ScreenSounds().front(), "sleep_end");
    // Waking takes a number of frames before the home screen appears, hence the wait.
    ASSERT_TRUE(RunUntil([&] { return LabelOf(Shown(*device)) == "Home_Default"; }));
    EXPECT_FALSE(Creature().IsSleeping());
    PlayerData saved = Saved();
    EXPECT_NE(saved.CurrentDevicesData().GetSlot(0).creatureData.currentActivity, CreatureActivity::Sleeping);
}

TEST_F(HomeSleepScreenTest, ADeathWhileGoingToBedOpensTheFailScreenAndGivesTheSwipeBack)
{
    SetFatigue(0, 0.8);
    HomeSleepScreen& screen = Open();
    Press(KeyCode::UpArrow);
    ASSERT_EQ(screen.CurrentState(), HomeSleepScreen::State::AnimatingToSleep);
    ASSERT_FALSE(device->CanChangeDevice());
    // The death is written straight into the record, as if from outside the screen, and the next
    // frame has to notice it.
    Slot(0).creatureData.failState = CreatureFailState::Dead;
    Frame();
    EXPECT_EQ(LabelOf(Shown(*device)), "Home_Fail");
    EXPECT_TRUE(device->CanChangeDevice());
    // Sixty frames give a routine that was still running time to take the lock again.
    Frames(60);
    EXPECT_TRUE(device->CanChangeDevice()) << "the cut-short routine does not come back";
}

TEST_F(HomeSleepScreenTest, ACreatureDyingAsleepOnAnUnfocusedDeviceOpensTheFailScreenThere)
{
    CreatureDataContainer(Slot(1).creatureData).StartCreatureSleep();
    Open(1, Screens::None);
    // The case is about a device without focus, so the test stops if the device turns out to be
    // active.
    ASSERT_FALSE(device->IsActive());
    Slot(1).creatureData.failState = CreatureFailState::Dead;
    Frame();
    EXPECT_EQ(LabelOf(Shown(*device)), "Home_Fail");
}

// The device's help callback is raised directly, first with the sleep screen shown and then after
// No has led home.
TEST_F(HomeSleepScreenTest, HelpPlaysTheSleepMessageOnlyWhileTheScreenIsShown)
{
    std::vector<TextMessageID> played;
    *DeviceServices::PlayMessage = [&](TextMessageID id) {
        played.push_back(id);
        return true;
    };
    Open();
    // Raised twice to show that the message is repeated on every request and not kept for the
    // first.
    device->HelpCallback.Raise();
    device->HelpCallback.Raise();
    EXPECT_EQ(played, (std::vector<TextMessageID> { TextMessageID::Device_Screen_Sleep, TextMessageID::Device_Screen_Sleep }));
    Press(KeyCode::LeftArrow); // No
    Press(KeyCode::UpArrow);
    ASSERT_EQ(LabelOf(Shown(*device)), "Home_Default");
    played.clear();
    device->HelpCallback.Raise();
    EXPECT_TRUE(played.empty());
}
