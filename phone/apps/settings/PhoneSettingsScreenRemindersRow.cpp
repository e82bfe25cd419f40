/*
 * Edits one reminder, with the switch and the time written together. A click on the switch or a
 * time from the picker goes through SetValues into the save and then through UpdateValues back to
 * the widgets. The time waiting to be written is kept in _currentTime, while the enabled flag is
 * taken from the toggle itself.
 */
#include "phone/apps/settings/PhoneSettingsScreenRemindersRow.h"

#include "phone/apps/settings/PhoneSettingsScreenReminders.h"
#include "phone/apps/settings/PhoneSettingsScreenTimePicker.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"

#include <chrono>

namespace PhoneUI::Settings {

void PhoneSettingsScreenRemindersRow::Setup(PhoneSettingsScreenReminders& reminders, int index)
{
    _reminders = engine::Ref<PhoneSettingsScreenReminders>(&reminders);
    _index = index;
    if (engine::ui::Toggle* toggle = _toggle.Get()) {
        toggle->SetIsOnWithoutNotify(PlayerData::Data().GetReminderEnabled(index));
        toggle->onValueChanged.Join({ this, &PhoneSettingsScreenRemindersRow::OnAllRemindersValueCanged });
        // Joined after the saving handler, so the sound follows the change.
        toggle->onValueChanged.Join(&PhoneSettingsScreenReminders::PlayToggleSfx);
    }
    if (engine::ui::Button* button = _timeButton.Get())
        button->onClick.Join({ this, &PhoneSettingsScreenRemindersRow::OnTimeClicked });
    // SetValues writes this time even when only the switch changes, so it must hold the saved time
    // before the first click; left at zero, a toggle would move the reminder to 00:00.
    _currentTime = PlayerData::Data().GetReminderTime(index);
    UpdateValues();
}

void PhoneSettingsScreenRemindersRow::UpdateValues()
{
    PlayerData& data = PlayerData::Data();
    const bool enabled = data.GetReminderEnabled(_index);
    // Setting the toggle without notifying matters here: this method runs inside the toggle's own
    // change handler, and a notification could start the save again.
    if (engine::ui::Toggle* toggle = _toggle.Get())
        toggle->SetIsOnWithoutNotify(enabled);
    if (engine::ui::Text* text = _timeText.Get())
        text->SetText(PlayerReminderData::GetTimeString(data.GetReminderTime(_index)));
    if (engine::GameObject* panel = _disabledPanel.Get())
        panel->SetActive(!enabled);
}

void PhoneSettingsScreenRemindersRow::SetValues()
{
    // The toggle already holds its new value when its handler runs, which is why the handler
    // ignores its argument. A row without a toggle keeps the saved flag.
    const bool enabled = _toggle ? _toggle->isOn() : PlayerData::Data().GetReminderEnabled(_index);
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(_currentTime).count();
    // The hour wraps within a day: 1470 minutes give 24 hours, which become 0, and 30 minutes, so
    // 00:30 is stored.
    PlayerData::Data().SetReminder(_index, enabled, static_cast<int>(minutes / 60 % 24), static_cast<int>(minutes % 60));
}

void PhoneSettingsScreenRemindersRow::OnAllRemindersValueCanged(bool)
{
    SetValues();
    UpdateValues();
}

void PhoneSettingsScreenRemindersRow::OnTimeClicked()
{
    PhoneSettingsScreenReminders* reminders = _reminders.Get();
    PhoneSettingsScreenTimePicker* picker = reminders ? reminders->TimePicker() : nullptr;
    // The callback holds a reference to the row instead of a bare this, and checks it on closing,
    // since the row may be gone by then.
    if (picker)
        picker->Show(_index, [row = engine::Ref<PhoneSettingsScreenRemindersRow>(this)](TimeSpan time) {
            if (PhoneSettingsScreenRemindersRow* alive = row.Get())
                alive->OnPickerClosed(time);
        });
}

void PhoneSettingsScreenRemindersRow::OnPickerClosed(TimeSpan time)
{
    // Seconds are cut off, so 08:30:45 becomes 08:30.
    _currentTime = std::chrono::duration_cast<std::chrono::minutes>(time);
    SetValues();
    UpdateValues();
}

void PhoneSettingsScreenRemindersRow::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_toggle", _toggle);
    visitor.Field("_timeButton", _timeButton);
    visitor.Field("_timeText", _timeText);
    visitor.Field("_disabledPanel", _disabledPanel);
    visitor.Field("_index", _index);
}

} // namespace PhoneUI::Settings
