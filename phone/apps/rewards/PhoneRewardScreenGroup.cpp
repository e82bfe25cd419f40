/*
 * Titles a group and turns its goals into rows. The goals are first filtered into a list of their
 * own, which goes to the row builder with the template; the callback then gives each row its goal.
 */
#include "phone/apps/rewards/PhoneRewardScreenGroup.h"

#include "phone/apps/rewards/PhoneRewardScreenRow.h"
#include "phone/shop/PhoneRowBuilder.h"

#include "engine/core/FieldVisitor.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

namespace PhoneUI::Rewards {

void PhoneRewardScreenGroup::Setup(const PhoneRewardsScreen::GroupInfo& groupInfo)
{
    // Set before the template check, so a group without a row template still gets its title.
    if (Localizer* title = _titleLocalizer.Get())
        title->Text().SetKey(groupInfo.TitleLocKey());
    PhoneRewardScreenRow* rowTemplate = _rowTemplate.Get();
    if (!rowTemplate)
        return;
    std::vector<PhoneRewardsScreen::GoalInfo> goals;
    // Entries of type None get no row: three goals with one None among them leave two to build.
    for (const PhoneRewardsScreen::GoalInfo& goal : groupInfo.Goals())
        if (goal.GoalType() != GoalType::None)
            goals.push_back(goal);
    _rows = PhoneRowBuilder::Build<PhoneRewardScreenRow, PhoneRewardsScreen::GoalInfo>(
        *rowTemplate, goals, [](PhoneRewardScreenRow& row, const PhoneRewardsScreen::GoalInfo& goal, int) { row.Setup(goal); });
}

void PhoneRewardScreenGroup::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_titleLocalizer", _titleLocalizer);
    visitor.Field("_rowTemplate", _rowTemplate);
}

} // namespace PhoneUI::Rewards
