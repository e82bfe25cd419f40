#pragma once

#include "phone/stack/AbstractPhoneModalWindow.h"

#include "data/save/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace PhoneUI::Settings {

// The window in which a reminder's time is chosen on the clock of the player's locale, the one the
// reminder rows show: hour and minute fields, with an AM/PM list on the 12-hour clock only. What the
// fields hold is read at the end of each edit; text that is no time on that clock is refused and the
// fields show the last valid time again. Confirm closes with the edited time, cancel with the time the
// window opened on.
class PhoneSettingsScreenTimePicker : public AbstractPhoneModalWindow {
public:
    using ClosedCallback = std::function<void(TimeSpan)>;

    // Hours 1 to 12 and minutes 0 to 59, as digits; "12" is midnight's hour with AM (00:xx) and noon's
    // with PM (12:xx). Nothing for anything else.
    static std::optional<TimeSpan> ParseTwelveHourTime(std::string_view hour, std::string_view minute, bool pm);
    // Hours 0 to 23 and minutes 0 to 59, as digits; nothing for anything else.
    static std::optional<TimeSpan> ParseTwentyFourHourTime(std::string_view hour, std::string_view minute);

    // Opens on the reminder's time, on the clock the locale uses at that moment.
    void Show(int reminderIndex, ClosedCallback onClosed);
    void Hide(TimeSpan time);
    void OnConfirmClick() override;
    void OnCancelClick() override;
    void OnValueChanged(std::string hour, std::string minute, int amOrPm);
    // Writes the time into the fields in their own form (two-digit hour and minute, AM or PM on the
    // 12-hour clock).
    void UpdateValues(TimeSpan time);

    TimeSpan ChangedTime() const { return _changedTime; }
    bool IsTwelveHourClock() const { return _twelveHourClock; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    // A field that takes the focus is emptied, so the digits typed replace the shown ones (as a
    // numeric field that selects all on focus); an edit that ends empty keeps what was shown.
    void OnFrame() override;

private:
    std::string HourText() const;
    std::string MinuteText() const;
    int AmPm() const;

    engine::Ref<engine::ui::InputField> _inputHour, _inputMinute;
    engine::Ref<engine::ui::Dropdown> _dropdownAmPm;
    ClosedCallback _onClosedCallback;
    bool _hourFocused = false, _minuteFocused = false;
    std::string _hourBeforeEdit, _minuteBeforeEdit;
    TimeSpan _startTime {};
    TimeSpan _changedTime {};
    bool _twelveHourClock = true;
};

} // namespace PhoneUI::Settings
