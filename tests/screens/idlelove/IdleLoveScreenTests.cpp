/*
 * Opens the idle love scene from a saved record, claims it with a scripted key and follows the
 * claim until the device is back home. Setup makes the love due and replaces the doubler's panel
 * with one that answers by a flag; Open then saves, builds the scene and resets the counters. Step
 * advances one frame while watching for writes of the record and for the happy reaction, so tests
 * that check those must use it, or RunToHome, in place of plain frames. A claim pays once, asks
 * the doubler, and pays a second time if the answer is yes.
 */
#include "tests/screens/ScreenSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/progression/ItemReceipt.h"
#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInputBackend.h"
#include "pet/creature/CreatureView.h"
#include "screens/framework/Doubler.h"
#include "screens/idlelove/IdleLoveScreen.h"
#include "tests/support/SaveWrites.h"

#include <functional>
#include <vector>

namespace {

using engine::input::KeyCode;

class IdleLoveScreenTest : public ScreenSceneTest {
protected:
    // Put into the scene's references by Open, so the authored screen is used here.
    static constexpr const char* TEMPLATE = "Devices/Screens/IdleLove/IdleLoveScreen";

    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        HatchDefault(0);
        MeetAllNeeds(0);
        // A date in the past makes the love due as soon as the scene opens.
        Slot(0).creatureData.SetIdleLoveDate(DateTime::Now().AddMinutes(-1));
        *Doubler::Panel = [this](Doubler::Context context, std::function<void(Doubler::Action)> success, std::function<void()> fail) {
            // Records the question and answers within the call itself. With the flag at its
            // default the doubling is declined.
            doublerContexts.push_back(context);
            if (answer)
                success(Doubler::Action::Ad);
            else
                fail();
        };
    }

    // The scene on the saved record; device 0's home rule opens the idle love.
    IdleLoveScreen& Open()
    {
        // The scene starts from the saved record, so changes to the slot must be made before Open
        // is called.
        PlayerData::Save();
        nlohmann::json references = RecordedReferences();
        references["_idleLoveScreen"] = TEMPLATE;
        manager = &MakeScreenScene(references);
        Frame();
        device = manager->GetDevice(0);
        Frames(2);
        auto* screen = dynamic_cast<IdleLoveScreen*>(Shown(*device));
        EXPECT_NE(screen, nullptr) << LabelOf(Shown(*device));
        // From here on only what the test itself causes is counted; the opening's sounds and
        // writes are dropped.
        sounds.clear();
        saves = 0;
        stored = prefs().GetString(PlayerData::KEY).value_or("");
        return *screen;
    }

    // One frame; counts a write of the record and notes whether the creature's state machine shows
    // its happy reaction.
    void Step()
    {
        Frame();
        const std::string now = prefs().GetString(PlayerData::KEY).value_or("");
        // Compares the stored text before and after the frame. Two writes in one frame count once
        // and a write of the same text not at all, so the count is a lower bound.
        if (now != stored) {
            ++saves;
            stored = now;
        }
        // Looked at in every step and kept once seen, because the reaction is over by the time the
        // device is home.
        if (const CreatureView* view = device->CreatureDisplay()->View())
            if (const auto* animator = view->gameObject().GetComponentInChildren<engine::Animator>())
                reacted = reacted || animator->GetCurrentAnimatorStateInfo(0).IsName("reactions.reaction_happy");
    }

    // Steps until the device leaves the idle love, at most `seconds` of them.
    bool RunToHome(float seconds = 10)
    {
        for (float t = 0; t < seconds; t += FrameDelta) {
            Step();
            // The authored screen is labelled "other", while the home screens carry names such as
            // "Home_Default" or "Sleep", so any other label means the scene was left.
            if (LabelOf(Shown(*device)) != "other")
                return true;
        }
        // The time ran out with the idle love still shown.
        return false;
    }

    std::int32_t Experience() const { return device->Data()->CreatureRecord().Experience(); }

    // The doubler's answer: true doubles the claim, false declines. It is read when the panel is
    // asked.
    bool answer = false;
    std::vector<Doubler::Context> doublerContexts;
    DeviceManager* manager = nullptr;
    Device* device = nullptr;
    int saves = 0;
    std::string stored;
    // Stays true after the happy reaction was seen in any step.
    bool reacted = false;
};

struct ClaimCase {
    const char* name;
    bool doubled;
    bool asleep;
    int experienceGained;
    // How often the claim sound must play, and the least number of writes of the record.
    int claims;
};

class IdleLoveClaimTest : public IdleLoveScreenTest, public ::testing::WithParamInterface<ClaimCase> { };

} // namespace

TEST_P(IdleLoveClaimTest, AnyButtonClaimsTheLoveOnceOrTwiceWhenDoubledThenGoesHome)
{
    const ClaimCase& c = GetParam();
    answer = c.doubled;
    // Done before Open, which saves the record the scene starts from.
    if (c.asleep)
        CreatureDataContainer(Slot(0).creatureData).StartCreatureSleep();
    IdleLoveScreen& screen = Open();
    EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::IdleLove);
    EXPECT_TRUE(device->CreatureDisplay()->Visible());
    EXPECT_TRUE(device->CreatureDisplay()->IsMoodOverridden);
    EXPECT_EQ(device->CreatureDisplay()->MoodOverride, CreatureMood::Happy);
    const std::int32_t before = Experience();

    auto& keys = engine::input::ScriptedInputBackend::Install();
    keys.KeyDown(KeyCode::RightArrow);
    Step();
    keys.KeyUp(KeyCode::RightArrow);
    EXPECT_EQ(screen.CurrentState(), IdleLoveScreen::State::Claiming);
    ASSERT_TRUE(RunToHome());

    // Checked on the live record and again on the saved one, so experience that was never written
    // is noticed. Doubled, both must have grown by twice IDLE_LOVE_AMOUNT.
    EXPECT_EQ(Experience() - before, c.experienceGained);
    PlayerData saved = Saved();
    EXPECT_EQ(saved.CurrentDevicesData().GetSlot(0).creatureData.experience - before, c.experienceGained);
    // At least, not exactly: other changes in the same stretch may write the record too.
    EXPECT_GE(saves, c.claims) << "each claim is written as it happens";
    // Asked a single time, even when the love is claimed twice.
    EXPECT_EQ(doublerContexts, std::vector<Doubler::Context> { Doubler::Context::Idle_Love });
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "idle_love_claimed"), c.claims);
    EXPECT_EQ(ScreenSounds().back(), "ui_next");
    EXPECT_EQ(reacted, !c.asleep) << "a sleeping creature takes the love without the happy reaction";
    EXPECT_FALSE(device->CreatureDisplay()->IsMoodOverridden);
    EXPECT_EQ(LabelOf(Shown(*device)), c.asleep ? "Sleep" : "Home_Default");
}

// A doubling by the Double item spends it in the write of the second claim, not before it.
TEST_F(IdleLoveScreenTest, TheDoubleItemIsSpentInTheWriteOfTheSecondClaim)
{
    PlayerData::Data().ProcessItemReceipt(ItemReceipt::Consumable(ConsumableItemID::Double, 1));
    // Keeps the doubler's success callback so that the test chooses when to answer. The panel
    // refers to this local variable, which is why it is cleared before the test returns.
    std::function<void(Doubler::Action)> late;
    *Doubler::Panel = [&late](Doubler::Context, std::function<void(Doubler::Action)> success, std::function<void()>) { late = success; };
    Open();
    auto& keys = engine::input::ScriptedInputBackend::Install();
    keys.KeyDown(KeyCode::RightArrow);
    Frame();
    keys.KeyUp(KeyCode::RightArrow);
    // Runs until the first claim is over and the panel has been asked, at most 300 frames.
    for (int i = 0; i < 300 && !late; ++i)
        Frame();
    ASSERT_TRUE(late) << "the doubler was asked after the first claim";
    const std::int32_t claimed = Experience();
    SaveWrites writes;
    // The three values read from a record belong together: the item count, the experience and the
    // doubling goal must change in the same write.
    writes.ExpectWholeOrNone(
        "the doubled claim",
        [](const PlayerData& stored) -> std::vector<long long> {
            // The record comes in as const, so the lookups run on a copy.
            PlayerData record = stored;
            return { record.GetConsumableItemCount(ConsumableItemID::Double),
                record.CurrentDevicesData().GetSlot(0).creatureData.experience, record.GetGoalValue(GoalType::Player_Rewards_Doubled) };
        },
        [&] {
            late(Doubler::Action::Item);
            late = nullptr;
            // Frames only: the recording store stands in for the one the fixture's steps read.
            for (int i = 0; i < 600 && LabelOf(Shown(*device)) == "other"; ++i)
                Frame();
            EXPECT_NE(LabelOf(Shown(*device)), "other") << "back home";
        });
    EXPECT_EQ(PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Double), 0);
    // Measured from after the first claim, so the item must have added exactly one more amount.
    EXPECT_EQ(Experience() - claimed, CreatureDataContainer::IDLE_LOVE_AMOUNT);
    *Doubler::Panel = nullptr;
}

// Only the doubled case pays twice. The sleeping case pays like the declined one and differs in
// the reaction and the home screen.
INSTANTIATE_TEST_SUITE_P(Cases, IdleLoveClaimTest,
    ::testing::Values(ClaimCase { "Declined", false, false, CreatureDataContainer::IDLE_LOVE_AMOUNT, 1 },
        ClaimCase { "Doubled", true, false, 2 * CreatureDataContainer::IDLE_LOVE_AMOUNT, 2 },
        ClaimCase { "AsleepDeclined", false, true, CreatureDataContainer::IDLE_LOVE_AMOUNT, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdleLoveScreenTest, PressesDuringTheClaimDoNothing)
{
    IdleLoveScreen& screen = Open();
    const std::int32_t before = Experience();
    auto& keys = engine::input::ScriptedInputBackend::Install();
    keys.KeyDown(KeyCode::UpArrow);
    Frame();
    keys.KeyUp(KeyCode::UpArrow);
    // Each button is pressed and released for a frame of its own. If one started another claim,
    // the experience or the number of doubler questions would be too high.
    for (KeyCode key : { KeyCode::LeftArrow, KeyCode::UpArrow, KeyCode::RightArrow }) {
        Frame();
        keys.KeyDown(key);
        Frame();
        keys.KeyUp(key);
    }
    EXPECT_EQ(screen.CurrentState(), IdleLoveScreen::State::Claiming);
    ASSERT_TRUE(RunToHome());
    EXPECT_EQ(Experience() - before, CreatureDataContainer::IDLE_LOVE_AMOUNT);
    EXPECT_EQ(doublerContexts.size(), 1u);
}

TEST_F(IdleLoveScreenTest, TheFirstIdleLoveTipIsAskedForOnceOnOpening)
{
    std::vector<TextMessageID> played;
    *DeviceServices::PlayMessageOnce = [&](TextMessageID id) {
        played.push_back(id);
        return false;
    };
    Open();
    // More frames give a repeated request the chance to show up in the count.
    Frames(5);
    EXPECT_EQ(std::count(played.begin(), played.end(), TextMessageID::Tutorial_Idle_Love_First), 1);
}

TEST_F(IdleLoveScreenTest, WithoutAPressNothingIsClaimed)
{
    IdleLoveScreen& screen = Open();
    const std::int32_t before = Experience();
    Frames(90);
    EXPECT_EQ(screen.CurrentState(), IdleLoveScreen::State::Init);
    EXPECT_EQ(Experience(), before);
    EXPECT_TRUE(doublerContexts.empty());
    EXPECT_EQ(Shown(*device), &screen);
}

TEST_F(IdleLoveScreenTest, LeavingInTheMiddleOfAClaimGivesTheCreatureItsOwnMoodBack)
{
    Open();
    auto& keys = engine::input::ScriptedInputBackend::Install();
    keys.KeyDown(KeyCode::UpArrow);
    Frame();
    keys.KeyUp(KeyCode::UpArrow);
    Frames(3);
    ASSERT_TRUE(device->CreatureDisplay()->IsMoodOverridden);
    // No frame runs before the next check: the mood has to be back within the change of screen
    // itself.
    ScreensOf(*device).GoToScreen(Screens::Home_Default);
    EXPECT_FALSE(device->CreatureDisplay()->IsMoodOverridden);
    // Long enough for a step left over from the claim to set the mood again.
    Frames(90);
    EXPECT_FALSE(device->CreatureDisplay()->IsMoodOverridden) << "the cut-short claim does not come back";
    EXPECT_EQ(LabelOf(Shown(*device)), "Home_Default");
}
