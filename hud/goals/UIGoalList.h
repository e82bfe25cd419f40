#pragma once

#include "data/progression/GoalType.h"
#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/ui/Forward.h"

#include <vector>

class UIGoalListRow;

// The training checklist in the HUD's left column: a fixed list of goal targets shown one row at a
// time, each row added when the one before is struck through. Built, it shows the targets already
// reached done at once, then the first open one. When every target is reached (whatever
// rows are shown) the list grants three gifts, sets the flag that retires it and counts its own goal,
// all in one write, and only then plays its completion; a list made after that never completes again.
class UIGoalList : public AbstractBehaviour {
public:
    struct GoalInfo {
        GoalType goalType = GoalType::None;
        int rewardIndex = 0;
    };

    static constexpr float VISIBLE_TIME = 1.0f;
    static constexpr float ROWS_FADE_TIME = 0.3f;
    static constexpr float BADGE_TIME = 1.3f;
    static constexpr int GIFTS_REWARD = 3;

    // The checklist in order.
    static const std::vector<GoalInfo>& Checklist();
    // Whether a list is playing its completion now: the HUD keeps the column shown until it ends.
    static bool IsCompletionPlaying() { return *_completionsPlaying > 0; }

    int CurrentGoal() const { return _currentGoal; }
    const std::vector<engine::Ref<UIGoalListRow>>& Rows() const { return _goalRows; }
    bool IsComplete() const { return _isComplete; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void AddRow();
    void OnRowComplete(UIGoalListRow& row);
    void TestCompletion();
    void Complete();
    engine::Routine CompletionRoutine();
    void EndCompletion();

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::CanvasGroup> _listCanvasGroup;
    engine::Ref<UIGoalListRow> _rowTemplate;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<engine::ui::CanvasGroup> _completeCanvasGroup;
    engine::Ref<engine::ui::Image> _completeImage;
    int _currentGoal = 0;
    std::vector<GoalInfo> _goals;
    std::vector<engine::Ref<UIGoalListRow>> _goalRows;
    float _visibleValue = 0;
    bool _isReadyToComplete = false;
    bool _isComplete = false;
    bool _completionPlaying = false;

    static inline engine::RunLocal<int> _completionsPlaying { 0 };
};
