#pragma once

#include "phone/apps/settings/PhoneSettingsScreenSection.h"

#include <vector>

namespace PhoneUI::Settings {

class PhoneSettingsScreenRemindersRow;
class PhoneSettingsScreenTimePicker;

// The daily reminders: the master switch (which covers the rows with a panel while off), one row per
// saved reminder and the time picker the rows share.
class PhoneSettingsScreenReminders : public PhoneSettingsScreenSection {
public:
    PhoneSettingsScreenTimePicker* TimePicker() const;

    void OnAllRemindersValueCanged(bool value);
    void UpdateDisabledPanel();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Toggle> _remindersEnabled;
    engine::Ref<engine::GameObject> _disabledPanel;
    engine::Ref<PhoneSettingsScreenTimePicker> _timePicker;
    std::vector<engine::Ref<PhoneSettingsScreenRemindersRow>> _rows;
};

} // namespace PhoneUI::Settings
