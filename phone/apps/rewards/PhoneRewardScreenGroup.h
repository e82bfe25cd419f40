#pragma once

#include "phone/apps/rewards/PhoneRewardsScreen.h"

#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"
#include "localisation/Forward.h"

#include <vector>

namespace PhoneUI::Rewards {

class PhoneRewardScreenRow;

// One titled group of the rewards app: a row per goal of the group.
class PhoneRewardScreenGroup : public AbstractBehaviour {
public:
    void Setup(const PhoneRewardsScreen::GroupInfo& groupInfo);

    const std::vector<PhoneRewardScreenRow*>& Rows() const { return _rows; }

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<Localizer> _titleLocalizer;
    engine::Ref<PhoneRewardScreenRow> _rowTemplate;
    std::vector<PhoneRewardScreenRow*> _rows;
};

} // namespace PhoneUI::Rewards
