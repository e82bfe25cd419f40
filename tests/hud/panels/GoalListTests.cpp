#include "data/analytics/AnalyticsManager.h"
#include "data/progression/GoalManager.h"
#include "data/progression/GoalTimeline.h"
#include "data/progression/ItemReceipt.h"
#include "data/save/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/core/MainScene.h"
#include "foundation/messaging/Messenger.h"
#include "hud/goals/ChecklistAnalytics.h"
#include "hud/goals/GoalTargetText.h"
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
    // The sprite of the row's box: open, or ticked once done.
    static const engine::Sprite* BoxOf(const UIGoalListRow& row)
    {
        const engine::Transform* box = row.transform().Find("Box");
        const auto* image = box ? box->gameObject().GetComponent<engine::ui::Image>() : nullptr;
        return image ? image->sprite() : nullptr;
    }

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

// Which term describes a target: its own key, else the timeline's; a target of one takes the
// singular term where the table has one, and keeps the plural where it has none.
TEST_F(GoalListTest, ATargetOfOneTakesTheSingularTermWhereThereIsOne)
{
    struct Case {
        GoalType goal;
        int index;
        std::string key;
    };
    const Case cases[] = {
        { GoalType::Zofs_Fed, 0, "goal/zofs fed one" },                 // a target of one
        { GoalType::Zofs_Fed, 1, "goal/zofs fed" },                     // a target of ten
        { GoalType::Zofs_Hatched_Total, 0, "goal/hatch first zof" },    // the target's own key
        { GoalType::Tutorial_Map_Screen_Visited, 0, "goal/tutorial map screen visited" }, // no singular term
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(EnumName(entry.goal) + " " + std::to_string(entry.index));
        const GoalTimeline* timeline = GoalManager::GetGoalTimeline(entry.goal);
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(GoalTargetText::Key(*timeline, timeline->targets.at(static_cast<std::size_t>(entry.index))), entry.key);
    }
    for (const std::string key : { "goal/zofs fed one", "goal/zofs pooped happy one", "goal/player rewards doubled one" })
        for (int language = 0; language < static_cast<int>(Localizer::GetLanguageNames().size()); ++language) {
            const std::string text = Localizer::GetTermWithLanguageIndex(key, language);
            EXPECT_FALSE(text.empty()) << key << " " << language;
            EXPECT_EQ(text.find("{X}"), std::string::npos) << key << " " << language;
        }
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
    EXPECT_EQ(BoxOf(*list->Rows().front()), engine::Sprite::Load(UIGoalListRow::BOX_DONE_SPRITE)) << "and its box is ticked";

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

// A goal that goes past its target while its row shows reads as the target reached (10/10, not
// 13/10) and is struck through about a second later.
TEST_F(GoalListTest, ARowPastItsTargetShowsTheCountAtItsTargetAndIsStruckAboutASecondLater)
{
    const auto& checklist = UIGoalList::Checklist();
    // The first entry whose target is more than 1 shows a count; reach every entry before it.
    std::size_t entry = 0;
    while (TargetOf(checklist[entry]) <= 1)
        Reach(checklist[entry++]);
    ASSERT_LT(entry, checklist.size());
    const std::int32_t target = TargetOf(checklist[entry]);

    UIGoalList* list = FromHud<UIGoalList>();
    ASSERT_NE(list, nullptr);
    Frame();
    ASSERT_EQ(list->CurrentGoal(), static_cast<int>(entry) + 1) << "the entries reached before show done at once";
    const UIGoalListRow& row = Last(*list);
    ASSERT_EQ(row.Goal(), checklist[entry].goalType);
    GoalManager::AddGoalValue(checklist[entry].goalType, target + 3 - GoalManager::GetGoalValue(checklist[entry].goalType));
    Frames(Seconds(1.0) + 1);
    std::string count;
    for (const engine::ui::Text* text : row.gameObject().GetComponentsInChildren<engine::ui::Text>(true))
        if (text->gameObject().Name() == "Count") {
            count = text->text();
            EXPECT_TRUE(text->enabled());
        }
    EXPECT_EQ(count, std::to_string(target) + "/" + std::to_string(target));
    EXPECT_TRUE(row.IsCompleting()) << "struck through about a second later";
}

// A returning player's list opens as it stands: the targets reached before show done in the first
// frame, without a strike of a second and a half each, and the first open target is the last row.
TEST_F(GoalListTest, AtLaunchTheReachedTargetsShowDoneAtOnceUpToTheFirstOpenOne)
{
    const auto& checklist = UIGoalList::Checklist();
    const std::size_t reached = 6;
    {
        PlayerData::SaveBatch batch;
        for (std::size_t entry = 0; entry < reached; ++entry)
            Reach(checklist[entry]);
    }
    ASSERT_FALSE(GoalManager::IsGoalReachedAtIndex(checklist[reached].goalType, checklist[reached].rewardIndex));
    UIGoalList* list = FromHud<UIGoalList>();
    ASSERT_NE(list, nullptr);
    Frame();
    ASSERT_EQ(list->Rows().size(), reached + 1);
    for (std::size_t entry = 0; entry < reached; ++entry) {
        const UIGoalListRow& row = *list->Rows()[entry];
        EXPECT_EQ(row.Goal(), checklist[entry].goalType) << entry;
        EXPECT_TRUE(row.IsCompleting()) << entry;
        const engine::Transform* strike = row.transform().Find("Strike");
        ASSERT_NE(strike, nullptr);
        EXPECT_FLOAT_EQ(strike->gameObject().GetComponent<engine::ui::Image>()->fillAmount(), 1) << entry;
        EXPECT_EQ(BoxOf(row), engine::Sprite::Load(UIGoalListRow::BOX_DONE_SPRITE)) << entry;
    }
    EXPECT_EQ(Last(*list).Goal(), checklist[reached].goalType);
    EXPECT_FALSE(Last(*list).IsCompleting());
    EXPECT_EQ(BoxOf(Last(*list)), engine::Sprite::Load(UIGoalListRow::BOX_OPEN_SPRITE));
    Frames(Seconds(3));
    EXPECT_EQ(list->Rows().size(), reached + 1) << "nothing more is added while the open target waits";
}

// Each row of the checklist, open and done, in every language: the description fits its box, the
// count fits its own, and the description, the count and the bar never cover one another. A target
// of one reads in the singular.
TEST_F(GoalListTest, EveryRowsTextCountAndBarStayApartInEveryLanguage)
{
    const auto& checklist = UIGoalList::Checklist();
    UIGoalList* list = FromHud<UIGoalList>();
    ASSERT_NE(list, nullptr);
    Frame();
    auto box = [](const UIGoalListRow& row, const char* name) {
        const engine::Transform* found = row.transform().Find(name);
        return found ? found->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    };
    auto overlap = [](const engine::ui::RectTransform& a, const engine::ui::RectTransform& b) {
        const auto first = a.GetWorldCorners();
        const auto second = b.GetWorldCorners();
        return first[0].x < second[2].x && second[0].x < first[2].x && first[0].y < second[2].y && second[0].y < first[2].y;
    };
    auto inside = [](const engine::ui::RectTransform& part, const engine::ui::RectTransform& whole) {
        const auto a = part.GetWorldCorners();
        const auto b = whole.GetWorldCorners();
        constexpr float slack = 0.5f;
        return a[0].x >= b[0].x - slack && a[0].y >= b[0].y - slack && a[2].x <= b[2].x + slack && a[2].y <= b[2].y + slack;
    };
    // Every entry gets its row: each is reached once its row shows.
    for (std::size_t entry = 0; entry < checklist.size(); ++entry) {
        for (int guard = 0; guard < 200 && list->Rows().size() <= entry; ++guard)
            Frame();
        ASSERT_GT(list->Rows().size(), entry);
        if (entry + 1 < checklist.size())
            Reach(checklist[entry]);
    }
    for (int language = 0; language < static_cast<int>(Localizer::GetLanguageNames().size()); ++language) {
        Localizer::SetLanguage(language);
        Frames(3);
        for (std::size_t entry = 0; entry < list->Rows().size(); ++entry) {
            const UIGoalListRow& row = *list->Rows()[entry];
            SCOPED_TRACE(EnumName(row.Goal()) + " " + std::to_string(row.RewardIndex()) + " in language " + std::to_string(language));
            const engine::ui::RectTransform* rowBox = row.gameObject().GetComponent<engine::ui::RectTransform>();
            const engine::ui::RectTransform* text = box(row, "Text");
            const engine::ui::RectTransform* count = box(row, "Count");
            const engine::ui::RectTransform* bar = box(row, "Strike");
            ASSERT_TRUE(rowBox && text && count && bar);
            const auto* description = text->gameObject().GetComponent<engine::ui::Text>();
            const auto* counter = count->gameObject().GetComponent<engine::ui::Text>();
            EXPECT_FALSE(description->text().empty());
            EXPECT_EQ(description->text().find("{X}"), std::string::npos);
            EXPECT_LE(description->preferredHeight(), text->rect().height + 1) << "'" << description->text() << "'";
            EXPECT_LE(counter->preferredWidth(), count->rect().width + 1) << counter->text();
            EXPECT_LE(counter->preferredHeight(), count->rect().height + 1) << counter->text();
            // A count of one is not shown, and its room goes to the description.
            if (counter->enabled()) {
                EXPECT_FALSE(overlap(*text, *count));
                EXPECT_FALSE(overlap(*count, *bar));
            }
            EXPECT_FALSE(overlap(*text, *bar));
            for (const engine::ui::RectTransform* part : { text, count, bar })
                EXPECT_TRUE(inside(*part, *rowBox)) << part->gameObject().Name() << " within its row";
            if (language == 0 && row.TargetValue() == 1) {
                EXPECT_EQ(description->text().find(" 1 "), std::string::npos) << "a count of one in the singular: " << description->text();
            }
        }
    }
    Localizer::SetLanguage(0);
}

// In a right-to-left language a row reads from the right: the box stands at the right, before the
// description's first word, the description starts at the right, the count stands at the left and
// the strike runs from the right; back in a left-to-right language the row is as authored.
TEST_F(GoalListTest, ARowReadsFromTheRightInARightToLeftLanguage)
{
    const auto& checklist = UIGoalList::Checklist();
    std::size_t entry = 0;
    while (TargetOf(checklist[entry]) <= 1)
        Reach(checklist[entry++]);
    UIGoalList* list = FromHud<UIGoalList>();
    ASSERT_NE(list, nullptr);
    Frame();
    const UIGoalListRow& row = Last(*list);
    ASSERT_GT(row.TargetValue(), 1) << "a row that shows its count";
    auto part = [&](const char* name) {
        const engine::Transform* found = row.transform().Find(name);
        return found ? found->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    };
    const engine::ui::RectTransform* box = part("Box");
    const engine::ui::RectTransform* text = part("Text");
    const engine::ui::RectTransform* count = part("Count");
    const engine::ui::RectTransform* strike = part("Strike");
    ASSERT_TRUE(box && text && count && strike);
    auto middle = [](const engine::ui::RectTransform& element) {
        const auto corners = element.GetWorldCorners();
        return (corners[0].x + corners[2].x) / 2;
    };
    const float authoredText = text->GetWorldCorners()[2].x - text->GetWorldCorners()[0].x;
    using engine::ui::TextAnchor;
    struct Case {
        int language;
        bool fromTheRight;
    };
    for (const Case test : { Case { 2, true }, Case { 2, true }, Case { 0, false }, Case { 2, true }, Case { 1, false } }) {
        SCOPED_TRACE("language " + std::to_string(test.language));
        Localizer::SetLanguage(test.language);
        Frames(2);
        const auto* description = text->gameObject().GetComponent<engine::ui::Text>();
        const auto* counter = count->gameObject().GetComponent<engine::ui::Text>();
        const auto* bar = strike->gameObject().GetComponent<engine::ui::Image>();
        EXPECT_EQ(middle(*box) > middle(*text), test.fromTheRight) << "the box before the first word";
        EXPECT_EQ(middle(*count) < middle(*text), test.fromTheRight) << "the count after the description";
        EXPECT_EQ(description->alignment(), test.fromTheRight ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
        EXPECT_EQ(counter->alignment(), test.fromTheRight ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight);
        EXPECT_EQ(bar->fillOrigin(), test.fromTheRight ? 1 : 0);
        EXPECT_NEAR(text->GetWorldCorners()[2].x - text->GetWorldCorners()[0].x, authoredText, 0.5f) << "the description keeps its room";
    }
    Localizer::SetLanguage(0);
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
