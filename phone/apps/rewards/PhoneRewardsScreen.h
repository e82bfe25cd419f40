#pragma once

#include "phone/stack/AbstractPhoneScreen.h"

#include "data/progression/GoalType.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace PhoneUI::Rewards {

class PhoneRewardScreenGroup;

// The goals in their authored groups, each row with its current target, its progress and a control
// that collects a reached target.
class PhoneRewardsScreen : public AbstractPhoneScreen {
public:
    struct GoalInfo {
        ::GoalType _goalType = ::GoalType::None;
        // The icon's sprite path.
        std::string _icon;

        ::GoalType GoalType() const { return _goalType; }
        const std::string& Icon() const { return _icon; }
        void Fields(engine::FieldVisitor& visitor);
    };

    struct GroupInfo {
        std::string _titleLocKey;
        std::vector<GoalInfo> _goals;

        const std::string& TitleLocKey() const { return _titleLocKey; }
        const std::vector<GoalInfo>& Goals() const { return _goals; }
        void Fields(engine::FieldVisitor& visitor);
    };

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<PhoneRewardScreenGroup> _groupTemplate;
    std::vector<GroupInfo> _groups;
};

} // namespace PhoneUI::Rewards
