/*
 * Runs the master switch for reminders and hands each row its place in the save. The rows reach
 * the shared time picker through this section, so Setup passes them a reference to it. The
 * covering panel is driven from the save alone, at creation and after each change of the switch.
 */
#include "phone/apps/settings/PhoneSettingsScreenReminders.h"

#include "phone/apps/settings/PhoneSettingsScreenRemindersRow.h"
#include "phone/apps/settings/PhoneSettingsScreenTimePicker.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Toggle.h"
#include "hud/messages/TextMessageManager.h"

namespace PhoneUI::Settings {

void PhoneSettingsScreenReminders::OnCreated()
{
    PhoneSettingsScreenSection::OnCreated();
    Bind(_remindersEnabled.Get(), PlayerData::Data().AreRemindersEnabled(),
        { this, &PhoneSettingsScreenReminders::OnAllRemindersValueCanged }, SoundOrder::AfterSetting);
    // The place in _rows is the reminder's index in the save. An empty entry is skipped but still
    // uses its index: with entry 0 empty, the next row still edits reminder 1.
    for (std::size_t i = 0; i < _rows.size(); ++i)
        if (PhoneSettingsScreenRemindersRow* row = _rows[i].Get())
            row->Setup(*this, static_cast<int>(i));
    UpdateDisabledPanel();
}

PhoneSettingsScreenTimePicker* PhoneSettingsScreenReminders::TimePicker() const { return _timePicker.Get(); }

void PhoneSettingsScreenReminders::OnAllRemindersValueCanged(bool value)
{
    if (value)
        if (TextMessageManager* messages = TextMessageManager::Instance())
            messages->PlayMessageOnce(TextMessageID::Tutorial_Reminders);
    // The save is written before the panel is updated, because UpdateDisabledPanel reads the flag
    // back from it.
    PlayerData::Data().SetAreRemindersEnabled(value);
    UpdateDisabledPanel();
}

void PhoneSettingsScreenReminders::UpdateDisabledPanel()
{
    if (engine::GameObject* panel = _disabledPanel.Get())
        panel->SetActive(!PlayerData::Data().AreRemindersEnabled());
}

void PhoneSettingsScreenReminders::Fields(engine::FieldVisitor& visitor)
{
    PhoneSettingsScreenSection::Fields(visitor);
    visitor.Field("_remindersEnabled", _remindersEnabled);
    visitor.Field("_disabledPanel", _disabledPanel);
    visitor.Field("_timePicker", _timePicker);
    visitor.Field("_rows", _rows);
}

} // namespace PhoneUI::Settings
