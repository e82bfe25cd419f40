/*
 * Runs the phone's rewards screen in a test scene and checks its rows against the goal data: what
 * they show, what collecting grants, how they agree with the home badge, and whether icons and
 * texts read well. A test that needs progress on arrival writes it to the player's data before it
 * calls Open, which brings up the screen; one that changes progress later calls SetValues on the
 * row. Collecting runs over frames, so the tests let 180 of them pass before they read the
 * outcome.
 */
#include "phone/apps/home/PhoneHomeScreen.h"
#include "phone/apps/rewards/PhoneRewardScreenGroup.h"
#include "phone/apps/rewards/PhoneRewardScreenRow.h"
#include "phone/apps/rewards/PhoneRewardsScreen.h"
#include "tests/phone/PhoneTest.h"
#include "tests/phone/TextFit.h"

#include "data/progression/GoalManager.h"
#include "data/progression/GoalTimeline.h"
#include "data/progression/PlayerProgressData.h"
#include "engine/render/Sprite.h"
#include "engine/ui/widgets/Image.h"
#include "hud/goals/UIGoalListRow.h"

#include <set>

namespace {

using PhoneUI::Rewards::PhoneRewardScreenRow;

class RewardsAppTest : public PhoneTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, as the scene and the phone are built on top of it.
        PhoneTest::SetUp();
        MakeScene();
        phone = &MakePhone();
        Frames(3);
    }

    // Goes by way of the home screen, then jumps to the rewards and looks for the row of `goal`. A
    // missing row fails the test and gives null, so a caller that uses the row must check it
    // first.
    PhoneRewardScreenRow* Open(GoalType goal)
    {
        phone->ShowHome();
        Frames(60);
        PhoneScreenManager* manager = phone->gameObject().GetComponentInChildren<PhoneScreenManager>();
        EXPECT_NE(manager, nullptr);
        manager->GoToScreenInstantly(PhoneScreen::Rewards);
        Frames(3);
        for (PhoneRewardScreenRow* row : phone->gameObject().GetComponentsInChildren<PhoneRewardScreenRow>())
            if (row->Goal() == goal)
                return row;
        // The fatal gtest checks work only in functions that return void, so the failure is
        // recorded here and the caller does the stopping.
        ADD_FAILURE() << "no row of " << EnumName(goal);
        return nullptr;
    }

    Phone* phone = nullptr;
};

// The ladder 10, 100, 1000 with the value 120 and its first target collected: the example of the
// rows' rules on a three-target goal of the game.
TEST_F(RewardsAppTest, ARowShowsItsCurrentTargetAndCollectsItsWayToComplete)
{
    constexpr GoalType goal = GoalType::Zofs_Pooped_Sad;
    const GoalTimeline& timeline = *GoalManager::GetGoalTimeline(goal);
    ASSERT_EQ(timeline.targets.size(), 3u);
    const int first = timeline.targets[0].targetValue, second = timeline.targets[1].targetValue, last = timeline.targets[2].targetValue;
    ASSERT_LT(first, second);
    // Past the second target and short of the last: a ladder of 10, 100, 1000 gives 100 + 900 / 10
    // = 190. So the second target is ready now and the third will not be once the second is
    // collected.
    const int value = second + (last - second) / 10;
    PlayerProgressData& progress = PlayerData::Data().ProgressData();
    progress.AddGoalValue(goal, value);
    // Counts the first target as collected, which makes the second the current one. Without it the
    // row would still stand on the first.
    progress.IncrementGoalRewardIndex(goal);

    PhoneRewardScreenRow* row = Open(goal);
    ASSERT_NE(row, nullptr);
    // On that ladder the value 190 is shown as 100/100, and the progress stops at 1 with it.
    EXPECT_EQ(row->CountShown(), std::to_string(second) + "/" + std::to_string(second)) << "the shown value stops at the target";
    EXPECT_FLOAT_EQ(row->Progress(), 1);
    EXPECT_TRUE(row->CollectReady());
    EXPECT_FALSE(row->CompleteShown());

    const int stars = PlayerData::Data().Currency();
    row->OnCollectClicked();
    // The second tap comes while the first is still collecting and must do nothing: the reward
    // index goes from 1 to 2, not to 3.
    row->OnCollectClicked();
    EXPECT_TRUE(row->IsCollecting());
    Frames(60 * 3);
    EXPECT_FALSE(row->IsCollecting());
    EXPECT_GT(PlayerData::Data().Currency(), stars) << "the reward is granted";
    EXPECT_EQ(GoalManager::GetGoalRewardIndex(goal), 2) << "once, for two taps";
    // Now on the last target, the row shows the value uncapped, 190/1000 on the example ladder,
    // with the bar at 0.19.
    EXPECT_EQ(row->CountShown(), std::to_string(value) + "/" + std::to_string(last));
    EXPECT_NEAR(row->Progress(), static_cast<float>(value) / static_cast<float>(last), 1e-5);
    EXPECT_FALSE(row->CollectReady());
    row->OnCollectClicked();
    EXPECT_FALSE(row->IsCollecting()) << "nothing to collect";

    // This adds to the value already there, 190 + 1000 = 1190 on the example, so the last target
    // is surely reached. The row is open already and is told to read the new value by SetValues.
    progress.AddGoalValue(goal, last);
    row->SetValues();
    row->OnCollectClicked();
    Frames(60 * 3);
    EXPECT_EQ(row->CountShown(), std::to_string(last) + "/" + std::to_string(last)) << "the last target, full";
    EXPECT_TRUE(row->CompleteShown());
    EXPECT_FALSE(row->CollectReady());
}

TEST_F(RewardsAppTest, EveryAuthoredGoalHasATargetAndARow)
{
    // The returned row is not needed; Open fails the test by itself when it finds none.
    Open(GoalType::Gifts_Opened);
    const auto rows = phone->gameObject().GetComponentsInChildren<PhoneRewardScreenRow>();
    EXPECT_GE(rows.size(), 5u);
    for (PhoneRewardScreenRow* row : rows) {
        const GoalTimeline* timeline = GoalManager::GetGoalTimeline(row->Goal());
        ASSERT_NE(timeline, nullptr) << EnumName(row->Goal());
        ASSERT_FALSE(timeline->targets.empty());
        EXPECT_GT(timeline->targets[0].targetValue, 0);
        const int value = GoalManager::GetGoalValue(row->Goal());
        // The count below is expected with the plain value, which holds only while the value is
        // under the target. The value is read and not taken as 0, so a goal may start with some
        // progress.
        ASSERT_LT(value, timeline->targets[0].targetValue) << EnumName(row->Goal()) << " is not reached on a new save";
        EXPECT_EQ(row->CountShown(), std::to_string(value) + "/" + std::to_string(timeline->targets[0].targetValue));
    }
}

// The badge counts every goal whose next target is reached; each of them has its row here, where the
// player is sent to collect it, and collecting them all clears the count.
TEST_F(RewardsAppTest, EveryGoalTheBadgeCountsIsCollectedHereAndTheBadgeClears)
{
    PlayerProgressData& progress = PlayerData::Data().ProgressData();
    // Adds only what is missing, so each goal stands exactly on its first target: a target of 10
    // at value 3 gets 7. Goals without targets or already there are left alone.
    for (const GoalTimeline& timeline : GoalManager::Timelines())
        if (!timeline.targets.empty() && timeline.targets[0].targetValue > progress.GetGoalValue(timeline.type))
            progress.AddGoalValue(timeline.type, timeline.targets[0].targetValue - progress.GetGoalValue(timeline.type));
    const int ready = GoalManager::GetReadyCount();
    // Guards the test itself: with few goals ready, the checks on rows and badge would prove
    // little.
    ASSERT_GT(ready, 20);
    EXPECT_EQ(PhoneUI::Home::PhoneHomeScreen::GoalCount(), ready);

    Open(GoalType::Gifts_Opened);
    std::set<GoalType> listed;
    // The insert reports false for a goal that is in the set already, so a second row for one goal
    // fails here.
    for (PhoneRewardScreenRow* row : phone->gameObject().GetComponentsInChildren<PhoneRewardScreenRow>())
        EXPECT_TRUE(listed.insert(row->Goal()).second) << EnumName(row->Goal()) << " has one row";
    for (const GoalTimeline& timeline : GoalManager::Timelines()) {
        // Only ready goals are looked up, since those are the ones the badge sends the player here
        // for.
        if (GoalManager::IsGoalReadyToCollect(timeline.type)) {
            EXPECT_TRUE(listed.count(timeline.type)) << EnumName(timeline.type) << " is ready and has no row to collect it";
        }
    }

    // A reward can reach another goal's target (stars granted count as stars obtained): collect
    // until nothing is ready.
    for (int round = 0; round < 4 && GoalManager::GetReadyCount() > 0; ++round) {
        for (PhoneRewardScreenRow* row : phone->gameObject().GetComponentsInChildren<PhoneRewardScreenRow>())
            if (row->CollectReady())
                row->OnCollectClicked();
        Frames(60 * 3);
    }
    EXPECT_EQ(GoalManager::GetReadyCount(), 0);
    EXPECT_EQ(PhoneUI::Home::PhoneHomeScreen::GoalCount(), 0) << "the badge clears";
}

// A row's icon shows what its goal is about, never a state: not the ticked box of a goal done (the
// row's own mark once the last target is collected) nor the open box of one still to do.
TEST_F(RewardsAppTest, NoRowsIconLooksLikeAStateOfItsGoal)
{
    Open(GoalType::Gifts_Opened);
    const auto rows = phone->gameObject().GetComponentsInChildren<PhoneRewardScreenRow>();
    ASSERT_FALSE(rows.empty());
    // The icons are compared by pointer, which relies on Load handing out the same Sprite for the
    // same path as the rows use.
    const engine::Sprite* ticked = engine::Sprite::Load(UIGoalListRow::BOX_DONE_SPRITE);
    const engine::Sprite* open = engine::Sprite::Load(UIGoalListRow::BOX_OPEN_SPRITE);
    ASSERT_TRUE(ticked && open);
    for (PhoneRewardScreenRow* row : rows) {
        const engine::Transform* icon = row->transform().Find("Icon");
        const engine::Transform* complete = row->transform().Find("Complete");
        ASSERT_TRUE(icon && complete);
        const engine::Sprite* shown = icon->gameObject().GetComponent<engine::ui::Image>()->sprite();
        // The mark is read from the row's Complete object although it is not shown yet, so the
        // icon is compared with the very sprite this row will use.
        const engine::Sprite* mark = complete->gameObject().GetComponent<engine::ui::Image>()->sprite();
        ASSERT_NE(shown, nullptr) << EnumName(row->Goal());
        EXPECT_FALSE(row->CompleteShown()) << EnumName(row->Goal()) << " is not done on a new save";
        EXPECT_NE(shown, mark) << EnumName(row->Goal()) << " at " << row->CountShown() << " shows the mark of a goal done";
        EXPECT_NE(shown, ticked) << EnumName(row->Goal()) << " at " << row->CountShown() << " shows a ticked box";
        EXPECT_NE(shown, open) << EnumName(row->Goal()) << " shows an open box";
    }
}

// In every language and at every target of its goal, each row's text and count stay in their boxes,
// and the text's box clears the icon, the count, the bar and the collect control.
TEST_F(RewardsAppTest, EveryGoalsTextFitsBesideItsProgressAndCollectControl)
{
    Open(GoalType::Gifts_Opened);
    const auto rows = phone->gameObject().GetComponentsInChildren<PhoneRewardScreenRow>();
    ASSERT_FALSE(rows.empty());
    PlayerProgressData& progress = PlayerData::Data().ProgressData();
    // The longest ladder sets the number of passes, so every target of every goal has its turn.
    std::size_t targets = 0;
    for (PhoneRewardScreenRow* row : rows)
        targets = std::max(targets, GoalManager::GetGoalTimeline(row->Goal())->targets.size());
    for (std::size_t target = 0; target < targets; ++target) {
        // Each row on its target, reached: the count shows its widest, the value over the value.
        for (PhoneRewardScreenRow* row : rows) {
            const GoalTimeline& timeline = *GoalManager::GetGoalTimeline(row->Goal());
            // The first pass stays on the first target. A goal with a shorter ladder stops at its
            // last one: with 3 targets it moves on in passes 1 and 2, then stays and is measured
            // there again.
            if (target > 0 && target < timeline.targets.size())
                progress.IncrementGoalRewardIndex(row->Goal());
            // The value grows from pass to pass, 10 and then 10 + 100 = 110 on a ladder of 10,
            // 100, and the row caps it to 100/100. A goal needs at least one target here, which
            // EveryAuthoredGoalHasATargetAndARow checks.
            progress.AddGoalValue(row->Goal(), timeline.targets[std::min(target, timeline.targets.size() - 1)].targetValue);
            row->SetValues();
        }
        for (int language = 0; language < static_cast<int>(Localizer::GetLanguageNames().size()); ++language) {
            Localizer::SetLanguage(language);
            // The frame comes after the switch of language and before any measuring, so the texts
            // are measured in the new language.
            Frame();
            for (PhoneRewardScreenRow* row : rows) {
                const std::string where
                    = EnumName(row->Goal()) + " at target " + std::to_string(target) + " in language " + std::to_string(language);
                const engine::Transform& within = row->transform();
                const engine::ui::Text* goal = TextAt(within, "Goal");
                const engine::ui::Text* count = TextAt(within, "Count");
                ASSERT_TRUE(goal && count);
                EXPECT_EQ(TextSpill(*goal), "") << where;
                EXPECT_EQ(TextSpill(*count), "") << where;
                for (const char* control : { "Icon", "Count", "Progress", "Button_Collect", "Complete" }) {
                    // The box is dereferenced on the next line, so a child that is missing or
                    // renamed must stop the test here.
                    ASSERT_NE(BoxAt(within, control), nullptr) << control;
                    EXPECT_FALSE(Overlap(goal->rectTransform(), *BoxAt(within, control))) << where << ": " << control;
                }
                EXPECT_FALSE(Overlap(*BoxAt(within, "Count"), *BoxAt(within, "Button_Collect"))) << where;
                EXPECT_FALSE(Overlap(*BoxAt(within, "Progress"), *BoxAt(within, "Count"))) << where;
            }
        }
    }
}

} // namespace
