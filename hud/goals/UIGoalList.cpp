/*
 * Runs the training checklist from a fixed table of goal targets. OnCreated builds the rows, and
 * from then on each row's completion event leads through OnRowComplete to AddRow, which clones the
 * next one. Separately, TestCompletion asks GoalManager about the whole table every frame, so the
 * reward does not wait for the rows' animations. Complete saves the reward first and then starts
 * CompletionRoutine, while a run-wide counter tells the HUD that a completion is playing and has
 * to be released exactly once.
 */
#include "hud/goals/UIGoalList.h"

#include "data/progression/GoalManager.h"
#include "data/progression/ItemReceipt.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/math/MathUtils.h"
#include "foundation/messaging/Messenger.h"
#include "hud/goals/ChecklistAnalytics.h"
#include "hud/goals/UIGoalListRow.h"

// Each entry pairs a goal with an index into its timeline's targets, so one goal may appear twice:
// Zofs_Experience_Gained comes fifth with target 0 and eleventh with target 1. The order here is
// the order of the rows.
const std::vector<UIGoalList::GoalInfo>& UIGoalList::Checklist()
{
    using enum GoalType;
    static const std::vector<GoalInfo> checklist {
        { Zofs_Hatched_Total, 0 },
        { Tutorial_Map_Screen_Visited, 0 },
        { Tutorial_Map_Game_Screen_Visited, 0 },
        { Games_Played, 0 },
        { Zofs_Experience_Gained, 0 },
        { Zofs_Fed, 0 },
        { Zofs_Bathed, 0 },
        { Zofs_Pooped_Happy, 0 },
        { Zofs_Cared_For, 0 },
        { Zofs_Put_To_Sleep, 0 },
        { Zofs_Experience_Gained, 1 },
        { Zofs_Traded_Total, 0 },
        { Player_Level_Reached, 0 },
        { Gifts_Opened, 0 },
        { Player_Rewards_Doubled, 0 },
        { Social_Photos_Shared, 0 },
        { Zofs_Hatched_Unique, 0 },
        { Zofs_Traded_Unique, 0 },
    };
    return checklist;
}

void UIGoalList::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // With both flags set, TestCompletion returns at once, so a player who already has the reward
    // is not granted it again.
    if (PlayerData::Data().HasProgressFlag(ProgressFlag::Training_Checklist_Complete)) {
        _isReadyToComplete = true;
        _isComplete = true;
    }
    if (_listCanvasGroup)
        _listCanvasGroup->SetAlpha(1);
    if (_completeCanvasGroup)
        _completeCanvasGroup->SetAlpha(0);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(_visibleValue);
    // The table must be copied before TestCompletion runs: over an empty list its loop finds
    // nothing open and would complete the checklist.
    _goals = Checklist();
    TestCompletion();
    AddRow();
    // Targets reached in earlier sessions show done at once, up to the first open one: the list opens
    // as it stands, not replaying a second and a half of strike per done target.
    while (!_goalRows.empty() && _currentGoal < static_cast<int>(_goals.size())) {
        UIGoalListRow* row = _goalRows.back().Get();
        if (!row || !GoalManager::IsGoalReachedAtIndex(row->Goal(), row->RewardIndex()))
            break;
        row->ShowCompleted();
        AddRow();
    }
}

void UIGoalList::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // The column stays at its starting alpha of 0 until a first row exists.
    if (!_goalRows.empty())
        _visibleValue = MathUtils::FrameLerp(_visibleValue, VISIBLE_TIME, true);
    if (_canvasGroup)
        _canvasGroup->SetAlpha(_visibleValue);
    TestCompletion();
}

void UIGoalList::OnDestroyed()
{
    // A list destroyed in the middle of its completion must still give back its count, or
    // IsCompletionPlaying would stay true with nothing playing.
    EndCompletion();
    AbstractBehaviour::OnDestroyed();
}

void UIGoalList::AddRow()
{
    if (_currentGoal >= static_cast<int>(_goals.size()) || !_rowTemplate)
        return;
    engine::GameObject& templateObject = _rowTemplate->gameObject();
    // The template is active only while it is copied, so the copy starts active and the template
    // itself stays hidden.
    templateObject.SetActive(true);
    UIGoalListRow* row = _rowTemplate->InstantiateCopy<UIGoalListRow>(templateObject.transform().parent());
    templateObject.SetActive(false);
    if (!row)
        return;
    const GoalInfo& goal = _goals[static_cast<std::size_t>(_currentGoal)];
    row->Setup(goal.goalType, goal.rewardIndex);
    row->OnCompleteEvent.Join({ this, &UIGoalList::OnRowComplete });
    _goalRows.emplace_back(row);
    // Advanced only once a row was really made, so _currentGoal is the index of the next target to
    // show: 1 after the first row.
    ++_currentGoal;
    FrameDelayedCallback([this] {
        if (_scrollRect)
            _scrollRect->SetVerticalNormalizedPosition(0);
    });
}

void UIGoalList::OnRowComplete(UIGoalListRow&) { AddRow(); }

void UIGoalList::TestCompletion()
{
    if (_isComplete || _isReadyToComplete)
        return;
    bool complete = true;
    // Looks at the whole table, not at the rows, and asks GoalManager nothing more once one target
    // is found open.
    for (const GoalInfo& goal : _goals)
        complete = complete && GoalManager::IsGoalReachedAtIndex(goal.goalType, goal.rewardIndex);
    if (complete)
        Complete();
    _isReadyToComplete = complete;
    _isComplete = complete;
}

void UIGoalList::Complete()
{
    // The grant, the flag and the goal count reach the save together before anything animates, so a
    // game closed during the completion keeps the gifts and never grants them again.
    const ItemReceipt gifts = ItemReceipt::Gifts(GIFTS_REWARD);
    {
        // The inner scope closes the batch before the analytics call and the animation start, so
        // neither is part of the write.
        PlayerData::SaveBatch batch;
        PlayerData& data = PlayerData::Data();
        data.ProcessItemReceipt(gifts);
        data.SetProgressFlag(ProgressFlag::Training_Checklist_Complete);
        GoalManager::IncrementGoal(GoalType::Tutorial_Training_Checklist_Complete);
    }
    if (ChecklistAnalytics* analytics = ChecklistAnalytics::Instance())
        analytics->TrainingChecklistCompleted();
    // The flag pairs this increment with a single decrement in EndCompletion.
    if (!_completionPlaying) {
        _completionPlaying = true;
        ++*_completionsPlaying;
    }
    StartRoutine(CompletionRoutine());
}

engine::Routine UIGoalList::CompletionRoutine()
{
    if (_completeCanvasGroup)
        _completeCanvasGroup->SetAlpha(0);
    // Neither tween is awaited, so both run alongside the waits below: the rows are gone at about
    // 0.3 s, the HUD is told at about 1 s while the badge is still growing until 1.3 s, and the
    // completion ends at about 2 s.
    TweenValue(1, 0, ROWS_FADE_TIME, Easing::Type::Linear, [this](float alpha) {
        if (_listCanvasGroup)
            _listCanvasGroup->SetAlpha(alpha);
    });
    AudioManager::PlaySFX("training_checklist_complete");
    if (_completeCanvasGroup)
        _completeCanvasGroup->SetAlpha(1);
    TweenValue(0, 1, BADGE_TIME, Easing::Type::ElasticOut, [this](float scale) {
        if (_completeImage)
            _completeImage->transform().SetLocalScale(glm::vec3(scale));
    });
    co_await WaitForSeconds(1);
    // The gifts were already credited in Complete; this hands the HUD an equal receipt to show.
    Messenger::UI_ShowItemInHUD.Raise(ItemReceipt::Gifts(GIFTS_REWARD));
    co_await WaitForSeconds(1);
    engine::Log::Info("TRAINING CHECKLIST IS COMPLETE!");
    EndCompletion();
}

// Reached from both the routine's end and OnDestroyed; whichever comes second finds the flag
// cleared and leaves the counter alone.
void UIGoalList::EndCompletion()
{
    if (!_completionPlaying)
        return;
    _completionPlaying = false;
    --*_completionsPlaying;
}

void UIGoalList::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_canvasGroup", _canvasGroup);
    visitor.Field("_listCanvasGroup", _listCanvasGroup);
    visitor.Field("_rowTemplate", _rowTemplate);
    visitor.Field("_scrollRect", _scrollRect);
    visitor.Field("_completeCanvasGroup", _completeCanvasGroup);
    visitor.Field("_completeImage", _completeImage);
}
