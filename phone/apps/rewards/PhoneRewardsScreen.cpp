/*
 * Lists goals by group: the groups, their title keys and their goals arrive through the field
 * visitor as authored data. On the first frame the row builder is given the group template and
 * each built group receives its own record.
 */
#include "phone/apps/rewards/PhoneRewardsScreen.h"

#include "phone/apps/rewards/PhoneRewardScreenGroup.h"
#include "phone/shop/PhoneRowBuilder.h"

#include "engine/core/FieldVisitor.h"

namespace PhoneUI::Rewards {

void PhoneRewardsScreen::GoalInfo::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("_goalType", _goalType);
    visitor.Field("_icon", _icon);
}

void PhoneRewardsScreen::GroupInfo::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("_titleLocKey", _titleLocKey);
    visitor.Field("_goals", _goals);
}

void PhoneRewardsScreen::OnFirstFrame()
{
    AbstractPhoneScreen::OnFirstFrame();
    // With no template the screen stays without groups; the header of the base screen is
    // unaffected.
    if (PhoneRewardScreenGroup* groupTemplate = _groupTemplate.Get())
        PhoneRowBuilder::Build<PhoneRewardScreenGroup, GroupInfo>(
            *groupTemplate, _groups, [](PhoneRewardScreenGroup& group, const GroupInfo& info, int) { group.Setup(info); });
}

void PhoneRewardsScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_groupTemplate", _groupTemplate);
    visitor.Field("_groups", _groups);
}

} // namespace PhoneUI::Rewards
