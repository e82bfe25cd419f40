/*
 * Plays the trade-in of a grown creature for stars and experience, from the two Yes/No panels to
 * egg selection, and checks what is paid, when it is saved and what a kill in between leaves
 * behind. The fixture prepares and saves a grown creature, counts the flying stars and experience
 * windows through messages, and can answer the doubler. A test usually opens the screen, runs
 * StartTradeIn and waits until the device has left the stars screen. Payment is compared with a
 * balance taken beforehand, in memory or in the store.
 */
#include "tests/screens/minigames/GameSceneTest.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/CreatureProperties.h"
#include "data/progression/ItemReceipt.h"
#include "data/progression/PlayerProgressData.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/messaging/Messenger.h"
#include "screens/framework/Doubler.h"
#include "screens/stars/StarsScreen.h"
#include "screens/stars/StarsScreenStarsPanel.h"
#include "tests/support/OrdinaryQuit.h"
#include "tests/support/SaveWrites.h"

#include <functional>

namespace {

using Button = PlayerInput::Button;

// Integer ranges answer their lowest or their highest value.
class EdgeRandom final : public engine::Random {
public:
    explicit EdgeRandom(bool high)
        : _high(high)
    {
    }
    // The upper bound of an integer range is exclusive, so the highest answer is one below it; the
    // float range below includes its upper bound.
    int Range(int minInclusive, int maxExclusive) override { return _high ? maxExclusive - 1 : minInclusive; }
    float Range(float minInclusive, float maxInclusive) override { return _high ? maxInclusive : minInclusive; }
    float Value() override { return _high ? 1.f : 0.f; }

private:
    bool _high;
};

// The arguments of one experience message: the level and experience it starts from, and the amount
// gained.
struct ExperienceWindow {
    int level;
    int experience;
    int gained;
};

// The counters starsFlown and windows run on across scenes, so a test that trades in more than
// once must reset those it checks.
class StarsScreenTest : public GameSceneTest {
protected:
    static constexpr const char* STARS_PATH = "Devices/Screens/Stars/StarsScreen";

    void SetUp() override
    {
        GameSceneTest::SetUp();
        PrepareGrownCreature();
        JoinEvents();
    }

    // The panel is global. Clearing it keeps a function installed by one test from answering in
    // the next.
    void TearDown() override
    {
        *Doubler::Panel = nullptr;
        GameSceneTest::TearDown();
    }

    // Called once from SetUp; the tests that restart the scene go on counting with the same
    // handlers.
    void JoinEvents()
    {
        Messenger::UI_CreateStar.Join(engine::Handler<>([this] { ++starsFlown; }));
        Messenger::UI_ShowExperienceModal.Join(engine::Handler<int, int, int>(
            [this](int level, int experience, int gained) { windows.push_back({ level, experience, gained }); }));
    }

    // A hatched creature with the experience its species needs, saved.
    static void PrepareGrownCreature(int experienceMissing = 0)
    {
        PrepareCreature();
        PlayerCreatureData& record = Slot(0).creatureData;
        const CreatureProperties* species = CreatureDatabase::Instance()->GetCreature(record.creatureID);
        // With 0 missing the creature stands exactly at its requirement; with 1 it is a single
        // point short, the nearest case that must be refused.
        record.experience = species->ExperienceRequiredToComplete() - experienceMissing;
        PlayerData::Save();
    }

    StarsScreen& Open()
    {
        // The egg selection template is supplied as well, because the trade-in ends there.
        device = &StartGameScene({ { "_starScreen", STARS_PATH }, { "_eggSelectScreen", TemplatePathOf(Screens::Egg_Select) } });
        ScreensOf(*device).GoToScreen(Screens::Stars);
        auto* screen = dynamic_cast<StarsScreen*>(Shown(*device));
        EXPECT_NE(screen, nullptr);
        Frame();
        return *screen;
    }

    // Yes on the progress panel, then Yes on the confirm panel.
    void StartTradeIn(StarsScreen& screen)
    {
        // The panel starts on No, so Right is needed before Center can confirm.
        Press(Button::Right);
        Press(Button::Center);
        ASSERT_EQ(screen.CurrentState(), StarsScreen::State::Confirm);
        // The confirm panel is not ready for a choice at once; the next presses wait until it is
        // selecting.
        ASSERT_TRUE(RunUntil([&] { return screen.CurrentConfirmState() == StarsScreen::ConfirmState::Selecting; }, 100));
        Press(Button::Right);
        Press(Button::Center);
        ASSERT_EQ(screen.CurrentState(), StarsScreen::State::Stars);
    }

    // The player's experience over all levels: each level-up took what its level needed.
    static int TotalExperience(PlayerData& player)
    {
        // At level 3 this gives the points within the level plus those needed for levels 2 and 3.
        // Totals can therefore be compared across a level-up, where the points within the level
        // start over.
        int total = player.PlayerLevelExperience();
        for (int level = 2; level <= player.PlayerLevel(); ++level)
            total += PlayerProgressData::GetExperienceNeededForLevel(level);
        return total;
    }

    // At the top level no level-up reward mixes with the stars of a trade-in.
    static void ToTopLevel()
    {
        // The grant is repeated until the level is reached, so no single grant has to be large
        // enough.
        while (PlayerData::Data().PlayerLevel() < 20)
            PlayerData::Data().AddExperience(1'000'000);
    }

    bool StarsShown() const { return ScreensOf(*device).CurrentScreenID() == Screens::Stars; }

    // The game is killed: the running scene and everything in memory go; the store stays.
    void Kill()
    {
        // Changes not yet saved are lost here, which is how the tests tell a recorded trade-in
        // from an unrecorded one.
        RestartScene();
        PlayerData::Reload();
    }

    // Answers within the call itself, so the screen has its result before the request returns.
    // Tests that need a pause install their own function instead.
    static void AnswerDoubler(bool success)
    {
        *Doubler::Panel = [success](Doubler::Context, std::function<void(Doubler::Action)> yes, std::function<void()> no) {
            if (success)
                yes(Doubler::Action::Ad);
            else
                no();
        };
    }

    Device* device = nullptr;
    int starsFlown = 0;
    std::vector<ExperienceWindow> windows;
};

} // namespace

// Plays a full trade-in for each case and watches the rows while they fill, then compares them
// with the currency gained and the stars flown.
TEST_F(StarsScreenTest, TheStarsFollowTheSpeciesHistoryTheLineageAndTheMood)
{
    struct StarCase {
        const char* name;
        bool tradedBefore;
        int lineage;
        CreatureMood mood;
        int stars;
        // The rows as counted: the default row (2 slots), the new row (3, skipped when traded before),
        // the lineage row of the family's length and the happiness row (5).
        std::vector<std::string> rows;
    };
    // The star count is the number of enabled slots. In the first case 2 + 3 + 1 + 5 = 11; in the
    // last a lineage of 12 is held to the longest row of 5, and a sad creature adds 1, giving 2 +
    // 5 + 1 = 8.
    const StarCase cases[] = {
        { "first of its family, new species, happy", false, 0, CreatureMood::Happy, 2 + 3 + 1 + 5,
            { "enabled enabled", "enabled enabled enabled", "enabled", "enabled enabled enabled enabled enabled" } },
        { "species traded before", true, 0, CreatureMood::Happy, 2 + 1 + 5,
            { "enabled enabled", "enabled", "enabled enabled enabled enabled enabled" } },
        { "third of its family, neutral", true, 2, CreatureMood::Neutral, 2 + 3 + 3,
            { "enabled enabled", "enabled enabled enabled", "enabled enabled enabled broken broken" } },
        { "a family longer than the rows uses the last", true, 12, CreatureMood::Sad, 2 + 5 + 1,
            { "enabled enabled", "enabled enabled enabled enabled enabled", "enabled broken broken broken broken" } },
    };
    for (const StarCase& star : cases) {
        SCOPED_TRACE(star.name);
        RestartScene();
        // Only the slot is replaced, not the player's history of trades, so the case of a species
        // never traded has to come first.
        PlayerData::Data().CurrentDevicesData().GetSlot(0) = PlayerCurrentDevicesData::DeviceData();
        PrepareGrownCreature();
        starsFlown = 0;
        ToTopLevel();
        if (star.tradedBefore)
            PlayerData::Data().RecordCreatureTradedIn(CreatureID::Default);
        Slot(0).creatureData.familyLineageLength = star.lineage;
        // Taken after the climb to the top level, so its rewards are already in the balance.
        const int balance = PlayerData::Data().Currency();
        StarsScreen& screen = Open();
        // Set after opening and right before the trade-in, so this is the mood the stars are
        // counted from.
        Slot(0).creatureData.Happiness = star.mood;
        StartTradeIn(screen);

        std::vector<std::string> counted;
        std::vector<StarsScreenStarsPanel*> rows;
        for (const auto& child : screen.gameObject().GetComponentsInChildren<StarsScreenStarsPanel>(true))
            rows.push_back(child);
        // The predicate is asked once a frame and also does the watching: it notes rows as they
        // fill and ends the wait once the screen has been left.
        ASSERT_TRUE(RunUntil([&] {
            if (!StarsShown())
                return true;
            for (StarsScreenStarsPanel* row : rows) {
                if (!row->IsVisible())
                    continue;
                const std::string shown = SlotsOf(ImagesNamed(row->gameObject(), "Star"));
                // A row counts when none of its slots is disabled any more. A full row stays
                // visible for several frames, so a repeat of the last entry is skipped; two equal
                // rows in succession would be noted as one.
                if (shown.find("disabled") == std::string::npos && (counted.empty() || counted.back() != shown))
                    counted.push_back(shown);
            }
            return false;
        }));
        EXPECT_EQ(counted, star.rows);
        EXPECT_EQ(PlayerData::Data().Currency(), balance + star.stars);
        EXPECT_EQ(starsFlown, star.stars);
        EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::Egg_Select);
    }
}

// Forces the random part of the gain to its lowest and highest value and follows the amount from
// the screen to the message and the store.
TEST_F(StarsScreenTest, TheExperienceGainLiesInItsRangeAndIsGrantedWithTheTradeIn)
{
    const int difficulty = CreatureDatabase::Instance()->GetCreature(CreatureID::Default)->Difficulty();
    struct GainCase {
        bool highest;
        int gained;
    };
    // The difficulty shifts both ends alike, so the two gains differ by 7 for any species.
    const GainCase cases[] = { { false, 101 + 21 * difficulty }, { true, 108 + 21 * difficulty } };
    for (const GainCase& gain : cases) {
        SCOPED_TRACE(gain.highest ? "highest" : "lowest");
        RestartScene();
        PlayerData::Data().CurrentDevicesData().GetSlot(0) = PlayerCurrentDevicesData::DeviceData();
        // The whole player record starts afresh, so the second pass does not begin with the first
        // one's experience.
        PlayerData::Reset();
        PrepareGrownCreature();
        windows.clear();
        engine::RunContext::Current().UseRandom(std::make_unique<EdgeRandom>(gain.highest));
        // The fixture's pointer belongs to the generator just replaced and must not be used again.
        rng = nullptr;
        StarsScreen& screen = Open();
        const int level = PlayerData::Data().PlayerLevel();
        const int experience = PlayerData::Data().PlayerLevelExperience();
        const int total = TotalExperience(PlayerData::Data());
        StartTradeIn(screen);
        EXPECT_EQ(screen.ExperienceGain(), gain.gained);
        // Nothing is granted before the trade-in itself is recorded.
        EXPECT_EQ(PlayerData::Data().PlayerLevelExperience(), experience);
        ASSERT_TRUE(RunUntil([&] { return !StarsShown(); }));
        // The window reports the level and experience from before the gain, so it can show the
        // progress being added.
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0].level, level);
        EXPECT_EQ(windows[0].experience, experience);
        EXPECT_EQ(windows[0].gained, gain.gained);
        PlayerData saved = Saved();
        EXPECT_EQ(TotalExperience(saved), total + gain.gained);
    }
}

TEST_F(StarsScreenTest, ATradeInKilledBeforeItIsRecordedGrantsNothingAndOneCarriedOutGrantsOnce)
{
    // The stored state that every early kill must lead back to.
    PlayerData before = Saved();
    // Killed while the photo is taken, early in the dissolve and late in it.
    for (int framesIntoTheTradeIn : { 1, 45, 120 }) {
        SCOPED_TRACE(framesIntoTheTradeIn);
        Kill();
        StarsScreen& screen = Open();
        StartTradeIn(screen);
        Frames(framesIntoTheTradeIn);
        ASSERT_TRUE(StarsShown());
        // These two checks make sure the kill really falls before the recording; otherwise the
        // comparisons below would test the wrong moment.
        ASSERT_TRUE(Slot(0).creatureData.isInitialized) << "the trade-in was recorded already";
        Kill();
        PlayerData stored = Saved();
        EXPECT_EQ(stored.Currency(), before.Currency());
        EXPECT_EQ(TotalExperience(stored), TotalExperience(before));
        const auto& creature = stored.CurrentDevicesData().GetSlot(0).creatureData;
        EXPECT_TRUE(creature.isInitialized);
        EXPECT_EQ(creature.experience, before.CurrentDevicesData().GetSlot(0).creatureData.experience);
    }

    // Carried out, then killed while the stars are counted: paid once, and the next start resumes at
    // egg selection without paying again.
    AnswerDoubler(false);
    // No new creature is prepared: the one in the store has come through all three kills.
    StarsScreen& screen = Open();
    StartTradeIn(screen);
    // Read now, while the screen is still there to ask.
    const int gained = screen.ExperienceGain();
    // The slot's creature ceases to be initialized when the trade-in is recorded, so this finds
    // that moment without counting frames.
    ASSERT_TRUE(RunUntil([&] { return !Slot(0).creatureData.isInitialized; }, 1000));
    Frames(30);
    Kill();
    AnswerDoubler(false);
    PlayerData afterKill = Saved();
    // The creature is not traded at the top level here, so a level-up reward may be mixed in. Only
    // a rise is required, and the exact difference is kept for the check after the next start.
    EXPECT_GT(afterKill.Currency(), before.Currency());
    const int stars = afterKill.Currency() - before.Currency();
    EXPECT_EQ(TotalExperience(afterKill), TotalExperience(before) + gained);
    EXPECT_EQ(afterKill.CurrentDevicesData().GetSlot(0).creatureData.familyLineageLength, 1);

    // The scene is started without Open, which would go to the stars screen itself; here the
    // device has to find its own way to egg selection.
    device = &StartGameScene({ { "_starScreen", STARS_PATH }, { "_eggSelectScreen", TemplatePathOf(Screens::Egg_Select) } });
    EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::Egg_Select);
    // Gives a second payment time to happen before the balance is compared.
    Frames(30);
    EXPECT_EQ(PlayerData::Data().Currency(), before.Currency() + stars);
    EXPECT_EQ(TotalExperience(PlayerData::Data()), TotalExperience(before) + gained);
}

TEST_F(StarsScreenTest, ADoubledTradeInPaysTheAwardTwiceAndADeclinedOneOnce)
{
    for (const bool doubled : { true, false }) {
        SCOPED_TRACE(doubled);
        RestartScene();
        PlayerData::Data().CurrentDevicesData().GetSlot(0) = PlayerCurrentDevicesData::DeviceData();
        PrepareGrownCreature();
        starsFlown = 0;
        windows.clear();
        AnswerDoubler(doubled);
        ToTopLevel();
        // Marks the species as traded already, so the row for a new one is left out in both passes
        // and the award stays the same.
        PlayerData::Data().RecordCreatureTradedIn(CreatureID::Default);
        const int balance = PlayerData::Data().Currency();
        StarsScreen& screen = Open();
        Slot(0).creatureData.Happiness = CreatureMood::Happy;
        StartTradeIn(screen);
        ASSERT_TRUE(RunUntil([&] { return !StarsShown(); }));
        // Default row, lineage row and happy row give 8 stars, so a doubled trade-in pays 16.
        const int award = 2 + 1 + 5;
        EXPECT_EQ(PlayerData::Data().Currency(), balance + award * (doubled ? 2 : 1));
        EXPECT_EQ(starsFlown, award * (doubled ? 2 : 1));
        EXPECT_EQ(CountSounds(doubled ? "stars_double_success" : "stars_double_fail"), 1);
        EXPECT_EQ(windows.size(), 1u);
        EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::Egg_Select);
    }
}

// A doubling by the Double item spends it in the write of the doubled stars: a game closed while
// the answer's half second runs keeps the item.
TEST_F(StarsScreenTest, TheDoubleItemIsSpentInTheWriteOfTheDoubledStars)
{
    PrepareGrownCreature();
    ToTopLevel();
    PlayerData::Data().RecordCreatureTradedIn(CreatureID::Default);
    PlayerData::Data().ProcessItemReceipt(ItemReceipt::Consumable(ConsumableItemID::Double, 1));
    std::function<void(Doubler::Action)> late;
    *Doubler::Panel = [&late](Doubler::Context, std::function<void(Doubler::Action)> success, std::function<void()>) { late = success; };
    StarsScreen& screen = Open();
    Slot(0).creatureData.Happiness = CreatureMood::Happy;
    StartTradeIn(screen);
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(late); }));
    const int award = 2 + 1 + 5;
    // Counted instead of taken as 1, so items gained on the way to the top level do not matter.
    const int items = PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Double);
    SaveWrites writes;
    writes.ExpectWholeOrNone(
        "the doubled stars",
        [](const PlayerData& stored) -> std::vector<long long> {
            // Item, currency and goal counter are read together from one stored record, so
            // spending the item without paying the stars would be seen.
            return { PlayerData(stored).GetConsumableItemCount(ConsumableItemID::Double), stored.Currency(),
                stored.GetGoalValue(GoalType::Player_Rewards_Doubled) };
        },
        [&] {
            late(Doubler::Action::Item);
            late = nullptr;
            // Five frames stay within the half second before the stars double.
            Frames(5);
            EXPECT_EQ(NextLaunchRecord().GetConsumableItemCount(ConsumableItemID::Double), items) << "kept until the stars double";
            ASSERT_TRUE(RunUntil([&] { return !StarsShown(); }));
        });
    EXPECT_EQ(PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Double), items - 1);
    EXPECT_EQ(starsFlown, 2 * award);
    *Doubler::Panel = nullptr;
}

TEST_F(StarsScreenTest, TheProgressPanelRefusesAnUngrownCreatureAndLeavesOnNo)
{
    RestartScene();
    PlayerData::Data().CurrentDevicesData().GetSlot(0) = PlayerCurrentDevicesData::DeviceData();
    // Replaces the grown creature from SetUp with one that lacks a single point.
    PrepareGrownCreature(1);
    StarsScreen& screen = Open();
    auto* yes = FindNamed(screen.gameObject(), "Yes")->GetComponent<engine::ui::CanvasGroup>();
    // Yes is dimmed but can still be chosen, which is why the press below gets a refusal.
    EXPECT_FLOAT_EQ(yes->alpha(), 0.25f);

    Press(Button::Right);
    sounds.clear();
    Press(Button::Center);
    EXPECT_EQ(ScreenSounds(), (std::vector<std::string> { "ui_unable" }));
    EXPECT_EQ(screen.CurrentState(), StarsScreen::State::Progress);
    EXPECT_TRUE(StarsShown());

    // Back on Yes only moves to No; back on No leaves for home.
    sounds.clear();
    // The first press finds the cursor on Yes and moves it; the second finds it on No and leaves.
    PressBack();
    EXPECT_TRUE(StarsShown());
    EXPECT_EQ(ScreenSounds(), (std::vector<std::string> { "ui_next" }));
    PressBack();
    EXPECT_FALSE(StarsShown());
    EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::Home);
}
