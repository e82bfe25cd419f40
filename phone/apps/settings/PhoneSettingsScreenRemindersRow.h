#pragma once

#include "data/save/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

namespace PhoneUI::Settings {

class PhoneSettingsScreenReminders;

// One daily reminder: its switch and its time, which opens the time picker. Every change is saved
// and the reminders rescheduled at once.
class PhoneSettingsScreenRemindersRow : public AbstractBehaviour {
public:
    void Setup(PhoneSettingsScreenReminders& reminders, int index);
    // The switch, the time text and the panel from the save.
    void UpdateValues();
    // Writes the switch and the time into the save.
    void SetValues();
    void OnTimeClicked();
    void OnPickerClosed(TimeSpan time);
    // The row's own switch.
    void OnAllRemindersValueCanged(bool value);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<engine::ui::Toggle> _toggle;
    engine::Ref<engine::ui::Button> _timeButton;
    engine::Ref<engine::ui::Text> _timeText;
    engine::Ref<engine::GameObject> _disabledPanel;
    int _index = 0;
    engine::Ref<PhoneSettingsScreenReminders> _reminders;
    TimeSpan _currentTime {};
};

} // namespace PhoneUI::Settings
