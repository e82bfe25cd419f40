#include "data/analytics/AnalyticsManager.h"
#include "data/progression/GoalManager.h"
#include "data/progression/ItemReceipt.h"
#include "data/save/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/core/MainScene.h"
#include "foundation/messaging/Messenger.h"
#include "hud/goals/ChecklistAnalytics.h"
#include "hud/goals/UIGoalList.h"
#include "hud/goals/UIGoalListRow.h"
#include "hud/overlay/RegisterHudOverlayTypes.h"
#include "hud/overlay/UIManager.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"
#include "tests/hud/panels/PanelsTest.h"

namespace {

class RecordingAnalytics final : public AnalyticsManager, public ChecklistAnalytics {
public:
    void ZofHatched(CreatureID) override { }
    void EggHatched(EggID) override { }
    void EggUnlocked(EggID) override { }
    void AvatarItemUnlocked(std::string_view) override { }
    void BackgroundUnlocked(std::string_view) override { }
    void DeviceSkinUnlocked(std::string_view) override { }
    void TrainingChecklistCompleted() override { ++completed; }
    int completed = 0;
};

class GoalListTest : public PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        AnalyticsManager::SetInstance(&analytics);
        _hud = decltype(Messenger::UI_ShowItemInHUD)::HandlerType([this](const ItemReceipt& receipt) { shown.push_back(receipt); });
        Messenger::UI_ShowItemInHUD.Join(_hud);
    }
    void TearDown() override
    {
        Messenger::UI_ShowItemInHUD.Leave(_hud);
        AnalyticsManager::SetInstance(nullptr);
        PanelsTest::TearDown();
    }

    static std::int32_t TargetOf(const UIGoalList::GoalInfo& goal)
    {
        return GoalManager::GetGoalTimeline(goal.goalType)->targets.at(static_cast<std::size_t>(goal.rewardIndex)).targetValue;
    }
    // Raises the goal's counter to the entry's target.
    static void Reach(const UIGoalList::GoalInfo& goal)
    {
        const std::int32_t missing = TargetOf(goal) - GoalManager::GetGoalValue(goal.goalType);
        if (missing > 0)
            GoalManager::AddGoalValue(goal.goalType, missing);
    }
    static UIGoalListRow& Last(const UIGoalList& list) { return *list.Rows().back(); }

    RecordingAnalytics analytics;
    std::vector<ItemReceipt> shown;

private:
    decltype(Messenger::UI_ShowItemInHUD)::HandlerType _hud;
};

TEST_F(GoalListTest, TheChecklistIsEighteenTargetsWithTheSecondExperienceTargetEleventh)
{
    const auto& checklist = UIGoalList::Checklist();
    ASSERT_EQ(checklist.size(), 18u);
    EXPECT_EQ(checklist[0].goalType, GoalType::Zofs_Hatched_Total);
    EXPECT_EQ(checklist[4].goalType, GoalType::Zofs_Experience_Gained);
    EXPECT_EQ(checklist[4].rewardIndex, 0);
    EXPECT_EQ(checklist[10].goalType, GoalType::Zofs_Experience_Gained);
    EXPECT_EQ(checklist[10].rewardIndex, 1);
    EXPECT_EQ(checklist[17].goalType, GoalType::Zofs_Traded_Unique);
    for (const auto& goal : checklist)
        EXPECT_NE(GoalManager::GetGoalTimeline(goal.goalType), nullptr) << EnumName(goal.goalType);
}

// One open row at a time: a reached row is struck through about a second later and the next row
// follows; struck rows stay; a row past its target shows the count as it is (7/5).
TEST_F(GoalListTest, RowsFollowOneAnotherAsTheirGoalsAreReached)
{
    UIGoalList* list = FromHud<UIGoalList>();
    ASSERT_NE(list, nullptr);
    Frame();
    ASSERT_EQ(list->Rows().size(), 1u);
    const auto& checklist = UIGoalList::Checklist();
    EXPECT_EQ(Last(*list).Goal(), checklist[0].goalType);

    Frames(Seconds(2));
    EXPECT_EQ(list->Rows().size(), 1u) << "nothing reached, nothing added";
    Reach(checklist[0]);
    Frames(Seconds(1.0 + UIGoalListRow::STRIKE_TIME) + 2);
    ASSERT_EQ(list->Rows().size(), 2u);
    EXPECT_EQ(Last(*list).Goal(), checklist[1].goalType);
    EXPECT_TRUE(list->Rows().front()->IsCompleting()) << "the struck row stays";

    // Walk to the eleventh entry, each goal reached before its row appears, and past it by two.
    for (std::size_t entry = 1; entry < 10; ++entry) {
        GoalManager::AddGoalValue(
            checklist[entry].goalType, std::max(0, TargetOf(checklist[entry]) + 2 - GoalManager::GetGoalValue(checklist[entry].goalType)));
        const UIGoalListRow& row = Last(*list);
        ASSERT_EQ(row.Goal(), checklist[entry].goalType) << entry;
        Frames(Seconds(1.0 + UIGoalListRow::STRIKE_TIME) + 2);
    }
    ASSERT_EQ(list->Rows().size(), 11u);
    const UIGoalListRow& eleventh = Last(*list);
    EXPECT_EQ(eleventh.Goal(), GoalType::Zofs_Experience_Gained);
    EXPECT_EQ(eleventh.TargetValue(), TargetOf(checklist[10])) << "the ladder's second target";
    EXPECT_NE(eleventh.TargetValue(), list->Rows()[4]->TargetValue());
}

// A reached goal's row is struck through from side to side: the strike's sprite is a short bar
// that, kept to its own shape, would be a dash the player reads as nothing done.
TEST_F(GoalListTest, AStruckRowsBarDrawsAcrossTheWholeRow)
{
    UIGoalList* list = FromHud<UIGoalList>();
    ASSERT_NE(list, nullptr);
    Frame();
    Reach(UIGoalList::Checklist()[0]);
    Frames(Seconds(1.0 + UIGoalListRow::STRIKE_TIME) + 2);
    ASSERT_EQ(list->Rows().size(), 2u);
    UIGoalListRow& row = *list->Rows().front();
    engine::Transform* strike = row.transform().Find("Strike");
    ASSERT_NE(strike, nullptr);
    auto* bar = strike->gameObject().GetComponent<engine::ui::Image>();
    auto* rowRect = row.gameObject().GetComponent<engine::ui::RectTransform>();
    ASSERT_TRUE(bar && rowRect);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    bar->Rebuild();
    const float drawn = bar->meshHigh().x - bar->meshLow().x;
    EXPECT_GT(drawn, 0.8f * rowRect->rect().width) << "the strike spans the row, not a dash in its middle";
}

TEST_F(GoalListTest, ARowPastItsTargetShowsTheCountAndIsStruckAboutASecondLater)
{
    const auto& checklist = UIGoalList::Checklist();
    // The first entry whose target is more than 1 shows a count; reach every entry before it.
    std::size_t entry = 0;
    while (TargetOf(checklist[entry]) <= 1)
        Reach(checklist[entry++]);
    ASSERT_LT(entry, checklist.size());
    const std::int32_t target = TargetOf(checklist[entry]);
    GoalManager::AddGoalValue(checklist[entry].goalType, target + 2 - GoalManager::GetGoalValue(checklist[entry].goalType));

    UIGoalList* list = FromHud<UIGoalList>();
    ASSERT_NE(list, nullptr);
    for (int guard = 0; guard < 200 && static_cast<std::size_t>(list->CurrentGoal()) <= entry; ++guard)
        Frame();
    const UIGoalListRow& row = Last(*list);
    ASSERT_EQ(row.Goal(), checklist[entry].goalType);
    std::string count;
    for (const engine::ui::Text* text : row.gameObject().GetComponentsInChildren<engine::ui::Text>(true))
        if (text->gameObject().Name() == "Count") {
            count = text->text();
            EXPECT_TRUE(text->enabled());
        }
    EXPECT_EQ(count, std::to_string(target + 2) + "/" + std::to_string(target));
    EXPECT_FALSE(row.IsCompleting());
    Frames(Seconds(1.0) + 1);
    EXPECT_TRUE(row.IsCompleting()) << "struck through about a second later";
}

// Every target reached while only the first row shows: the completion comes at once. The gifts, the
// flag and the goal count are saved together before anything plays; a list made again (a restart
// during the completion) neither completes nor grants again.
TEST_F(GoalListTest, TheCompletionGrantsFlagsAndCountsInOneWriteOnceThenPlays)
{
    UIGoalList* list = FromHud<UIGoalList>();
    ASSERT_NE(list, nullptr);
    Frame();
    const std::int32_t giftsBefore = PlayerData::Data().GiftsOwned();
    {
        PlayerData::SaveBatch batch;
        for (const auto& goal : UIGoalList::Checklist())
            Reach(goal);
    }
    EXPECT_EQ(list->Rows().size(), 1u);
    Frame();
    EXPECT_TRUE(list->IsComplete());
    EXPECT_TRUE(UIGoalList::IsCompletionPlaying());
    const PlayerData saved = Saved();
    EXPECT_TRUE(saved.HasProgressFlag(ProgressFlag::Training_Checklist_Complete));
    EXPECT_EQ(saved.GiftsOwned(), giftsBefore + UIGoalList::GIFTS_REWARD);
    EXPECT_EQ(saved.GetGoalValue(GoalType::Tutorial_Training_Checklist_Complete), 1);
    EXPECT_EQ(analytics.completed, 1);
    EXPECT_EQ(Count("training_checklist_complete"), 1);
    EXPECT_TRUE(shown.empty()) << "the grant is shown a second into the completion";

    Frames(Seconds(1.2));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), ItemReceipt::Gifts(UIGoalList::GIFTS_REWARD));

    // The game closes now, half-way through the completion, and the list is made again.
    ResetHud();
    EXPECT_FALSE(UIGoalList::IsCompletionPlaying());
    UIGoalList* again = FromHud<UIGoalList>();
    ASSERT_NE(again, nullptr);
    Frames(Seconds(4));
    EXPECT_TRUE(again->IsComplete());
    EXPECT_EQ(PlayerData::Data().GiftsOwned(), giftsBefore + UIGoalList::GIFTS_REWARD);
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Tutorial_Training_Checklist_Complete), 1);
    EXPECT_EQ(analytics.completed, 1);
    EXPECT_EQ(Count("training_checklist_complete"), 1);
    EXPECT_EQ(shown.size(), 1u);
}

// The HUD keeps the goal column shown while its completion plays, then slides it away.
TEST_F(GoalListTest, TheGoalColumnStaysUntilTheCompletionHasPlayed)
{
    RegisterHudOverlayTypes();
    PlayerData::Data().SetProgressFlag(ProgressFlag::Ready_For_Goal_List);
    auto& scene = engine::GameObject::Create("MainScene").AddComponent<MainScene>();
    scene.IsStarted = true;
    UIGoalList* list = FromHud<UIGoalList>();
    UIManager* manager = UIManager::Instance();
    ASSERT_TRUE(list && manager);
    Frames(Seconds(1.5));
    ASSERT_FLOAT_EQ(manager->VisibleInfluenceLeft(), 1);
    {
        PlayerData::SaveBatch batch;
        for (const auto& goal : UIGoalList::Checklist())
            Reach(goal);
    }
    Frames(Seconds(1.5));
    EXPECT_FLOAT_EQ(manager->VisibleInfluenceLeft(), 1) << "shown while the completion plays";
    Frames(Seconds(1.0) + Seconds(UIManager::RAMP_TIME_PLAYING) + 2);
    EXPECT_FALSE(UIGoalList::IsCompletionPlaying());
    EXPECT_FLOAT_EQ(manager->VisibleInfluenceLeft(), 0);
}

} // namespace
