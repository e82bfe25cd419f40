#pragma once

#include "phone/apps/rewards/PhoneRewardsScreen.h"

#include "data/Forward.h"
#include "data/progression/GoalType.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "localisation/Forward.h"
#include "phone/Forward.h"

#include <string>

namespace PhoneUI::Rewards {

// One goal of the rewards app: the current target's text, the value towards it and a bar, and a
// collect control live when the target is reached; a complete mark once every target is collected.
class PhoneRewardScreenRow : public AbstractBehaviour {
public:
    static constexpr float WIPE_TIME = 0.3f;
    static constexpr float PAUSE_TIME = 0.3f;
    static constexpr float REWARD_SHOW_TIME = 2;

    void Setup(const PhoneRewardsScreen::GoalInfo& goalInfo);
    void SetValues();
    void OnCollectClicked();

    GoalType Goal() const { return _goalType; }
    int TargetIndex() const { return _goalTargetIndex; }
    std::string CountShown() const;
    float Progress() const;
    bool CollectReady() const;
    bool CompleteShown() const;
    bool IsCollecting() const { return _collecting; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnDestroyed() override;

private:
    engine::Routine Collect_cr();

    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<Localizer> _goalTextLocalizer;
    engine::Ref<engine::ui::Text> _goalCountText;
    engine::Ref<engine::ui::Image> _progressBar;
    engine::Ref<BasicPhoneButton> _collectButton;
    engine::Ref<engine::GameObject> _collectPanelEnabled, _collectPanelDisabled, _completePanel;
    engine::Ref<engine::ui::CanvasGroup> _rewardCollectedCanvasGroup;
    engine::Ref<engine::ui::Image> _rewardCollectedMask;
    GoalType _goalType = GoalType::None;
    const GoalTimeline* _goalTimeline = nullptr;
    int _goalTargetIndex = 0;
    bool _collecting = false;
    bool _joined = false;
};

} // namespace PhoneUI::Rewards
