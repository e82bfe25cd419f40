#pragma once

#include "data/progression/GoalType.h"
#include "foundation/time/AbstractBehaviour.h"
#include "localisation/Forward.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <cstdint>
#include <optional>
#include <string>

// One line of the goal checklist: the goal's description for one target of its ladder and the count
// towards it (never shown above the target). It reads the counter at most once a second; once the
// target is reached its bar fills and it raises OnCompleteEvent. A done row stays. The description,
// the count beside it and the bar in its own lane below never cover one another: the row grows with
// the lines its description takes. In a right-to-left language the row is mirrored, so that the
// box stands before the description's first word.
class UIGoalListRow : public AbstractBehaviour {
public:
    static constexpr float FADE_IN_TIME = 0.2f;
    static constexpr float CHECK_INTERVAL = 1.0f;
    static constexpr float STRIKE_TIME = 0.5f;
    static constexpr float KILL_TIME = 1.0f;
    static constexpr float MIN_HEIGHT = 64.f;
    static constexpr const char* BOX_OPEN_SPRITE = "UI/HUD/icon_goal_open";
    static constexpr const char* BOX_DONE_SPRITE = "UI/HUD/icon_goal_done";

    void Setup(GoalType goalType, int rewardIndex);
    // Reads the target and the counter again and rewrites both texts.
    void OnValueChanged();
    // Starts the strike-through; OnCompleteEvent follows when it is drawn.
    void OnCompleted();
    // Shows the row as done at once, without the strike's animation or OnCompleteEvent: a target
    // already reached when the list is built.
    void ShowCompleted();
    // Fades and folds the row away, then destroys it.
    void Kill();

    GoalType Goal() const { return _goalType; }
    int RewardIndex() const { return _rewardIndex; }
    std::int32_t TargetValue() const { return _targetGoalValue; }
    std::int32_t CurrentValue() const { return _currentGoalValue; }
    bool IsCompleting() const { return _isCompleting; }

    engine::Event<UIGoalListRow&> OnCompleteEvent;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;

private:
    // Sets the row's preferred height from the lines its description takes at its width.
    void FitHeight();
    // The description takes the count's room when no count shows.
    void PlaceDescription(bool countShown);
    // Mirrors the row's parts when the language's direction is not the one they stand for.
    void FollowLanguageDirection();
    void ShowBox(bool done);

    engine::Ref<Localizer> _goalTextLocalizer;
    engine::Ref<engine::ui::Text> _goalCountText;
    engine::Ref<engine::ui::Image> _barImage;
    engine::Ref<engine::ui::Image> _boxImage;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::LayoutElement> _layoutElement;
    GoalType _goalType = GoalType::None;
    int _rewardIndex = 0;
    std::int32_t _targetGoalValue = 0;
    std::int32_t _currentGoalValue = 0;
    double _previousCheckTime = 0;
    bool _isReady = false;
    bool _isCompleting = false;
    bool _isKilled = false;
    bool _mirrored = false;
    // The description's right edge as authored (beside the count), kept from the first placing.
    std::optional<float> _descriptionRight;
    std::string _fittedText;
    float _fittedWidth = -1;
};
