/*
 * Lets the player edit a reminder's time as text and hands the outcome to a callback. Show loads
 * the reminder's time into both _startTime and _changedTime; each finished edit then goes through
 * OnValueChanged, which parses the fields, moves _changedTime only when the text is a valid time,
 * and rewrites the fields from it. OnConfirmClick and OnCancelClick both end in Hide, one with the
 * edited time and one with the starting time, so the callback can't tell them apart except by the
 * value. The code reads the reminder from the save but doesn't write it back.
 */
#include "phone/apps/settings/PhoneSettingsScreenTimePicker.h"

#include "data/progression/PlayerReminderData.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"

#include <chrono>
#include <cstdio>

namespace PhoneUI::Settings {

namespace {

// The number the digits spell, or nothing when the text is empty, longer than two or not all digits.
std::optional<int> TwoDigits(std::string_view text)
{
    // The limit of two characters also bounds the result to 99, so the sum below can't overflow.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Leading zeros are harmless: "07" gives 0, then 0 * 10 + 7 = 7.
        value = value * 10 + (c - '0');
    }
    return value;
}

// The cast drops the part of an hour and the remainder drops whole days, so 25:30 gives hour 1.
int HourOf(TimeSpan time) { return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(time).count() % 24); }
int MinuteOf(TimeSpan time) { return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(time).count() % 60); }

std::string TwoDigitText(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

std::optional<TimeSpan> PhoneSettingsScreenTimePicker::ParseTwelveHourTime(std::string_view hourText, std::string_view minuteText, bool pm)
{
    std::optional<int> hour = TwoDigits(hourText);
    std::optional<int> minute = TwoDigits(minuteText);
    // The two empty checks must come first, because the comparisons read the values. No lower
    // limit is needed for minutes, as TwoDigits accepts no sign.
    if (!hour || !minute || *hour < 1 || *hour > 12 || *minute > 59)
        return std::nullopt;
    // The remainder turns 12 into 0 before the half day is added: 12 am gives 0, 12 pm gives 12, 7
    // pm gives 19.
    int hour24 = *hour % 12 + (pm ? 12 : 0);
    return std::chrono::duration_cast<TimeSpan>(std::chrono::hours(hour24) + std::chrono::minutes(*minute));
}

std::optional<TimeSpan> PhoneSettingsScreenTimePicker::ParseTwentyFourHourTime(std::string_view hourText, std::string_view minuteText)
{
    std::optional<int> hour = TwoDigits(hourText);
    std::optional<int> minute = TwoDigits(minuteText);
    if (!hour || !minute || *hour > 23 || *minute > 59)
        return std::nullopt;
    return std::chrono::duration_cast<TimeSpan>(std::chrono::hours(*hour) + std::chrono::minutes(*minute));
}

void PhoneSettingsScreenTimePicker::OnCreated()
{
    AbstractPhoneModalWindow::OnCreated();
    if (engine::ui::InputField* hour = _inputHour.Get())
        hour->onEndEdit.Join(engine::Event<const std::string&>::HandlerType::Bound(*this, [this](const std::string& text) {
            // _hourFocused is the focus as OnFrame last saw it, so it is still set when an edit
            // ends before the next OnFrame. An empty text then stands for "nothing typed" and the
            // hour saved at focus is used.
            OnValueChanged(text.empty() && _hourFocused ? _hourBeforeEdit : text, MinuteText(), AmPm());
        }));
    if (engine::ui::InputField* minute = _inputMinute.Get())
        minute->onEndEdit.Join(engine::Event<const std::string&>::HandlerType::Bound(*this, [this](const std::string& text) {
            OnValueChanged(HourText(), text.empty() && _minuteFocused ? _minuteBeforeEdit : text, AmPm());
        }));
    if (engine::ui::Dropdown* amPm = _dropdownAmPm.Get())
        amPm->onValueChanged.Join(
            engine::Event<int>::HandlerType::Bound(*this, [this](int value) { OnValueChanged(HourText(), MinuteText(), value); }));
}

void PhoneSettingsScreenTimePicker::OnFrame()
{
    AbstractBehaviour::OnFrame();
    auto follow = [](engine::ui::InputField* field, bool& focused, std::string& before) {
        const bool now = field && field->isFocused();
        // Only the step from unfocused to focused empties the field; doing it on every focused
        // frame would wipe the digits as they are typed.
        if (now && !focused) {
            // The copy has to be taken before the field is emptied, or there would be nothing to
            // fall back on.
            before = field->text();
            field->SetTextWithoutNotify("");
        }
        focused = now;
    };
    follow(_inputHour.Get(), _hourFocused, _hourBeforeEdit);
    follow(_inputMinute.Get(), _minuteFocused, _minuteBeforeEdit);
}

std::string PhoneSettingsScreenTimePicker::HourText() const { return _inputHour ? _inputHour->text() : std::string(); }
std::string PhoneSettingsScreenTimePicker::MinuteText() const { return _inputMinute ? _inputMinute->text() : std::string(); }
int PhoneSettingsScreenTimePicker::AmPm() const { return _dropdownAmPm ? _dropdownAmPm->value() : 0; }

void PhoneSettingsScreenTimePicker::Show(int reminderIndex, ClosedCallback onClosed)
{
    // A call while the window is open or still moving is dropped together with its callback, so
    // onClosed won't be called for it.
    if (CurrentState() != State::Hidden)
        return;
    _onClosedCallback = std::move(onClosed);
    // The rows write the time as the locale does; the window takes it the same way.
    _twelveHourClock = PlayerReminderData::UsesTwelveHourClock();
    if (engine::ui::Dropdown* amPm = _dropdownAmPm.Get())
        amPm->gameObject().SetActive(_twelveHourClock);
    _startTime = PlayerData::Data().GetReminderTime(reminderIndex);
    // Both times start equal, so confirming without an edit returns the reminder's own time.
    _changedTime = _startTime;
    UpdateValues(_startTime);
    StartShowing();
}

void PhoneSettingsScreenTimePicker::OnConfirmClick()
{
    if (CurrentState() == State::Showing)
        Hide(_changedTime);
}

void PhoneSettingsScreenTimePicker::OnCancelClick()
{
    if (CurrentState() == State::Showing)
        Hide(_startTime);
}

void PhoneSettingsScreenTimePicker::Hide(TimeSpan time)
{
    if (CurrentState() != State::Showing)
        return;
    // The callback runs before StartHiding, so the window still counts as showing when the
    // callback starts.
    if (_onClosedCallback)
        _onClosedCallback(time);
    StartHiding();
}

void PhoneSettingsScreenTimePicker::OnValueChanged(std::string hour, std::string minute, int amOrPm)
{
    if (hour.empty())
        hour = "1";
    if (minute.empty())
        minute = "0";
    // The padding only shapes the text of the warnings, as the parsers read "5" and "05" alike.
    if (minute.size() <= 1)
        minute = "0" + minute;
    std::optional<TimeSpan> parsed
        = _twelveHourClock ? ParseTwelveHourTime(hour, minute, amOrPm != 0) : ParseTwentyFourHourTime(hour, minute);
    if (parsed)
        _changedTime = *parsed;
    else if (_twelveHourClock)
        engine::Log::Warning("[PhoneSettingsScreenTimePicker] '" + hour + ":" + minute + (amOrPm != 0 ? " pm" : " am")
            + "' is no time on the 12-hour clock (hours 1 to 12, minutes 0 to 59); the time stays as it was");
    else
        engine::Log::Warning("[PhoneSettingsScreenTimePicker] '" + hour + ":" + minute
            + "' is no time on the 24-hour clock (hours 0 to 23, minutes 0 to 59); the time stays as it was");
    engine::Log::Info("[PhoneSettingsScreenTimePicker] Parsed: " + std::string(parsed ? "True" : "False") + ", time "
        + TwoDigitText(HourOf(_changedTime)) + ":" + TwoDigitText(MinuteOf(_changedTime)));
    // Runs after a refused text too: _changedTime is then unchanged, so the fields go back to the
    // last valid time.
    UpdateValues(_changedTime);
}

void PhoneSettingsScreenTimePicker::UpdateValues(TimeSpan time)
{
    const int hour = HourOf(time);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int twelveHour = hour % 12 == 0 ? 12 : hour % 12;
    // The fields are written before the AM/PM list because the list's listener reads them. Going
    // from 09:00 to 21:00, the listener finds "09", "00" and PM and arrives at 21:00 again; with
    // the list first it would combine PM with the old hour.
    if (engine::ui::InputField* field = _inputHour.Get())
        field->SetText(TwoDigitText(_twelveHourClock ? twelveHour : hour));
    if (engine::ui::InputField* field = _inputMinute.Get())
        field->SetText(TwoDigitText(MinuteOf(time)));
    // Changing the list raises its change, which reads the same fields again and changes nothing.
    if (engine::ui::Dropdown* amPm = _dropdownAmPm.Get())
        amPm->SetValue(hour < 12 ? 0 : 1);
}

void PhoneSettingsScreenTimePicker::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneModalWindow::Fields(visitor);
    visitor.Field("_inputHour", _inputHour);
    visitor.Field("_inputMinute", _inputMinute);
    visitor.Field("_dropdownAmPm", _dropdownAmPm);
}

} // namespace PhoneUI::Settings
