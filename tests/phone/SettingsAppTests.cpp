/*
 * Exercises the phone's settings app: its switches, the language list, the reminder rows and the
 * time picker those rows open. The fixture opens the app under a fixed locale with a recording
 * notification service and finds widgets by object name, so renaming an object on the phone breaks
 * the lookups. Input goes in through widgets, handlers or simulated pointer and keys, and is
 * checked in the shown texts, the live and saved data, the sounds and the scheduled notifications.
 * The picker is animated, so the helpers run frames and check that it is fully shown or hidden
 * before a test goes on.
 */
#include "phone/apps/settings/PhoneSettingsScreen.h"
#include "phone/apps/settings/PhoneSettingsScreenReminders.h"
#include "phone/apps/settings/PhoneSettingsScreenTimePicker.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "tests/phone/PhoneTest.h"

#include "engine/platform/NotificationService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Toggle.h"
#include "foundation/sequencing/UIGraphicBoil.h"
#include "foundation/settings/SettingsData.h"
#include "localisation/Localizer.h"

#include "foundation/JsonSerialize.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace {

using PhoneUI::Settings::PhoneSettingsScreenTimePicker;
using namespace std::chrono_literals;

// Sets the locale of every category for one test and puts the one before back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* locale)
    {
        // The value is copied before setenv runs, because that call may invalidate the text getenv
        // points to.
        if (const char* previous = std::getenv("LC_ALL"))
            _previous = previous;
        ::setenv("LC_ALL", locale, 1);
    }
    ~ScopedLocale()
    {
        if (_previous)
            ::setenv("LC_ALL", _previous->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
    }
    // A copy would put the old value back a second time, possibly over a locale set in between.
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    // Empty when LC_ALL was not set at all, which differs from being set to an empty text: the
    // destructor then removes the variable instead of writing one.
    std::optional<std::string> _previous;
};

// The settings app opened on the authored phone, the notifications recorded; a US English locale
// (the 12-hour clock) unless a test sets another.
class SettingsAppTest : public PhoneTest {
protected:
    // The order counts: the locale and the recording service are in place before the phone is
    // made, so whatever it formats or schedules while starting already uses them.
    void SetUp() override
    {
        PhoneTest::SetUp();
        locale.emplace("en_US.UTF-8");
        auto fake = std::make_unique<engine::FakeNotificationService>();
        // The plain pointer is taken before the service is moved away. PlatformServices owns it
        // from then on, and the fixture only looks at what it recorded.
        notifications = fake.get();
        engine::PlatformServices::Current().UseNotifications(std::move(fake));
        phone = &MakePhoneOnHome();
        ASSERT_NE(phone->ScreenManager()->GoToScreenInstantly(PhoneScreen::Settings), nullptr);
        Frames(2);
        // Passing true takes in inactive objects, so the picker can be found while it is hidden.
        picker = phone->gameObject().GetComponentInChildren<PhoneSettingsScreenTimePicker>(true);
        ASSERT_NE(picker, nullptr);
    }

    // Finds the first T, inactive objects included, on an object called `name` directly below one
    // called `parent`; deeper descendants do not match. Without a name it takes a T on a direct
    // child of `parent` or on `parent` itself, whichever comes first. Where names repeat the first
    // match wins, so "Text" under "Time" is the time of the first reminder row. A miss is recorded
    // as a failure and gives null.
    template<typename T> T* Under(const std::string& parent, const std::string& name = {})
    {
        for (T* component : phone->gameObject().GetComponentsInChildren<T>(true)) {
            const engine::Transform* up = component->transform().parent();
            if ((name.empty() || component->gameObject().Name() == name) && up && up->gameObject().Name() == parent)
                return component;
            if (name.empty() && component->gameObject().Name() == parent)
                return component;
        }
        ADD_FAILURE() << "no " << name << " under " << parent;
        return nullptr;
    }

    // Matches the toggle's own object and not its parent, since the switch components sit on
    // objects named after their rows.
    engine::ui::Toggle* Switch(const std::string& row)
    {
        for (engine::ui::Toggle* toggle : phone->gameObject().GetComponentsInChildren<engine::ui::Toggle>(true))
            if (toggle->gameObject().Name() == row)
                return toggle;
        ADD_FAILURE() << "no switch " << row;
        return nullptr;
    }

    // Types into a field and ends the edit, as a player leaving the field does.
    static void Edit(engine::ui::InputField* field, const std::string& text)
    {
        // The field is activated first, so that there is an edit for DeactivateInputField to end.
        field->ActivateInputField();
        field->SetText(text);
        field->DeactivateInputField();
    }

    engine::ui::InputField* Hour() { return Under<engine::ui::InputField>("Window", "Hour"); }
    engine::ui::InputField* Minute() { return Under<engine::ui::InputField>("Window", "Minute"); }
    engine::ui::Dropdown* AmPm() { return Under<engine::ui::Dropdown>("Window", "AmPm"); }

    // `row` counts from 0 as the player data does, while the objects count from 1: row 1 is
    // "Reminder2". The picker has to be hidden beforehand, and the frames cover its opening
    // movement.
    void OpenPickerOnRow(int row)
    {
        Under<engine::ui::Button>("Reminder" + std::to_string(row + 1), "Time")->onClick.Raise();
        Frames(40);
        ASSERT_EQ(picker->CurrentState(), PhoneSettingsScreenTimePicker::State::Showing);
    }

    // Serves both Button_Confirm and Button_Cancel. Call it only while the picker is fully shown,
    // because it ignores taps while it moves.
    void Close(const std::string& button)
    {
        Under<BasicPhoneButton>("Window", button)->FireClickEvent();
        Frames(20);
        ASSERT_EQ(picker->CurrentState(), PhoneSettingsScreenTimePicker::State::Hidden);
    }

    // Reads the live player data in spite of its name; Saved() is the one to use for the stored
    // copy. The cast to minutes allows comparison with values such as 19h + 30min.
    static std::chrono::minutes SavedTime(int row)
    {
        return std::chrono::duration_cast<std::chrono::minutes>(PlayerData::Data().GetReminderTime(row));
    }

    // The phone is torn down while the test's locale still applies, and only then is the earlier
    // one put back.
    void TearDown() override
    {
        PhoneTest::TearDown();
        locale.reset();
    }

    // Optional so that a test can change locale midway. The old one is reset before the next is
    // made; otherwise the new one would remember a test locale as the value to put back.
    std::optional<ScopedLocale> locale;
    Phone* phone = nullptr;
    PhoneSettingsScreenTimePicker* picker = nullptr;
    engine::FakeNotificationService* notifications = nullptr;
};

// `feature` is a plain function pointer, so the lambdas in the table capture nothing and can be
// run on the live settings as well as on a copy read back from storage. `soundFirst` is true for
// rows whose sound is played before the setting is written.
struct SwitchCase {
    const char* row;
    bool (*feature)(const SettingsData&); // whether the feature is on
    bool soundFirst;
};

TEST_F(SettingsAppTest, EverySwitchShowsItsSettingAndWritesItAtOnceWithItsSound)
{
    // The audio settings are stored as muted flags, so their entries negate them: a switch that is
    // on means not muted.
    const std::vector<SwitchCase> cases = {
        { "Music", [](const SettingsData& s) { return !s.AudioMusicMuted(); }, false },
        { "Sfx", [](const SettingsData& s) { return !s.AudioSfxMuted(); }, false },
        { "DeviceSounds", [](const SettingsData& s) { return !s.AudioDeviceMuted(); }, false },
        { "DropShadow", [](const SettingsData& s) { return s.DeviceScreenDropShadowEnabled(); }, true },
        { "MotionBlur", [](const SettingsData& s) { return s.DeviceScreenMotionBlurEnabled(); }, true },
        { "HelpButtons", [](const SettingsData& s) { return s.HelpEnabled(); }, false },
        { "DeviceButtons", [](const SettingsData& s) { return s.DeviceButtonsEnabled(); }, false },
        { "Jitter", [](const SettingsData& s) { return s.GraphicJitterEnabled(); }, false },
        { "Vibration", [](const SettingsData& s) { return s.VibrationEnabled(); }, false },
    };
    SettingsData& settings = SettingsData::Data();
    // Writes go into the same list as the sounds, so a single comparison shows which of the two
    // came first.
    auto changed = engine::Event<>::HandlerType([this] { sounds.push_back("(setting written)"); });
    settings.OnSettingsChangedEvent.Join(changed);
    for (const SwitchCase& entry : cases) {
        SCOPED_TRACE(entry.row);
        engine::ui::Toggle* toggle = Switch(entry.row);
        ASSERT_NE(toggle, nullptr);
        EXPECT_TRUE(toggle->isOn()) << "every feature is on in new settings";
        // Off comes first because the switches start on; setting one to true straight away would
        // change nothing.
        for (bool value : { false, true }) {
            // Cleared at every step, so the expected list holds exactly one sound and one write.
            sounds.clear();
            toggle->SetIsOn(value);
            EXPECT_EQ(entry.feature(settings), value);
            // Nothing stored is read as an empty object. Features are on in new settings, so it is
            // the step to false that shows something was really written.
            const auto stored = JsonSerialize::Json::Deserialize<SettingsData>(prefs().GetString(SettingsData::KEY).value_or("{}"));
            EXPECT_EQ(entry.feature(stored), value) << "saved at once";
            const std::string sound = value ? "phone_button_default" : "phone_back";
            const std::vector<std::string> expected = entry.soundFirst ? std::vector<std::string> { sound, "(setting written)" }
                                                                       : std::vector<std::string> { "(setting written)", sound };
            EXPECT_EQ(sounds, expected);
        }
    }
    // The handler captures the fixture while the settings are shared, so it has to leave before
    // the fixture goes away.
    settings.OnSettingsChangedEvent.Leave(changed);
}

TEST_F(SettingsAppTest, JitterAndVibrationTakeEffectAtOnce)
{
    Switch("Jitter")->SetIsOn(false);
    EXPECT_FALSE(UIGraphicBoil::IsEnabledGlobal());
    Switch("Jitter")->SetIsOn(true);
    EXPECT_TRUE(UIGraphicBoil::IsEnabledGlobal());

    Switch("Vibration")->SetIsOn(false);
    EXPECT_FALSE(Vibrator::IsEnabled());
    // Counted from here, so haptics given by earlier steps do not matter.
    const int before = lightHaptics;
    Vibrator::Impact_Light();
    EXPECT_EQ(lightHaptics, before) << "no haptic once vibration is off";
    Switch("Vibration")->SetIsOn(true);
    Vibrator::Impact_Light();
    // Exactly one more, so switching vibration back on gives no haptic of its own.
    EXPECT_EQ(lightHaptics, before + 1);
}

TEST_F(SettingsAppTest, TheLanguageListNamesEachLanguageInItselfAndPickingOneChangesIt)
{
    engine::ui::Dropdown* languages = Under<engine::ui::Dropdown>("Language", "Languages");
    ASSERT_NE(languages, nullptr);
    // Has to stop the test on failure, since option 1 is read by index next.
    ASSERT_EQ(languages->options().size(), 3u);
    EXPECT_EQ(languages->options()[1].text, "Français");
    EXPECT_EQ(languages->value(), Localizer::CurrentLanguageIndex());
    languages->SetValue(1);
    EXPECT_EQ(Localizer::CurrentLanguageName(), "French");
    Frame();
    EXPECT_EQ(Under<engine::ui::Text>("Music", "Label")->text(), "Musique") << "the app's own texts follow";
}

TEST_F(SettingsAppTest, TheMasterSwitchIsSavedAndCoversTheRowsWhileOff)
{
    // An active cover means the rows are blocked, so its state is the opposite of the master
    // switch.
    engine::GameObject* cover = &Under<engine::ui::Image>("ReminderRows", "RemindersOff")->gameObject();
    EXPECT_TRUE(cover->activeSelf()) << "reminders are off in a new save";
    engine::ui::Toggle* master = Switch("RemindersEnabled");
    master->SetIsOn(true);
    EXPECT_TRUE(PlayerData::Data().AreRemindersEnabled());
    EXPECT_TRUE(Saved().AreRemindersEnabled());
    EXPECT_FALSE(cover->activeSelf());
    master->SetIsOn(false);
    EXPECT_TRUE(cover->activeSelf());
    // The switch went on once and off once; the single "phone_back" belongs to switching off.
    EXPECT_EQ(Count("phone_back"), 1);
}

TEST_F(SettingsAppTest, ARowsSwitchAndTimeAreSavedAndRescheduledAtOnce)
{
    // Puts the player data in a state where switching a row on leads to a scheduled notification,
    // as checked below.
    PlayerData::Data().RegisterTextMessageViewed(TextMessageID::Tutorial_Reminders);
    PlayerData::Data().SetAreRemindersEnabled(true);
    engine::ui::Toggle* second = Switch("Reminder2");
    EXPECT_FALSE(second->isOn()) << "18:30 is off by default";
    second->SetIsOn(true);
    EXPECT_TRUE(Saved().GetReminderEnabled(1));
    // Notification IDs count from 1, so row index 1 has ID 2. Counting, instead of looking for one
    // match, also shows a reminder scheduled twice.
    auto scheduled = [&](int id) {
        return std::count_if(notifications->scheduled.begin(), notifications->scheduled.end(),
            [&](const engine::LocalNotification& entry) { return entry.id == id; });
    };
    EXPECT_EQ(scheduled(2), 1) << "the second reminder is scheduled";
    EXPECT_EQ(Under<engine::ui::Text>("Time", "Text")->text(), PlayerReminderData::GetTimeString(10h + 30min));
    EXPECT_FALSE(Under<engine::ui::Image>("Reminder2", "Disabled")->gameObject().activeSelf());

    OpenPickerOnRow(1);
    // The row stands at 18:30, so the picker opens on PM and only the hour is typed: 7 PM is 7 +
    // 12 = 19, with the 30 minutes kept.
    Edit(Hour(), "7");
    Close("Button_Confirm");
    EXPECT_EQ(SavedTime(1), 19h + 30min);
    EXPECT_EQ(Saved().GetReminderTime(1), std::chrono::duration_cast<TimeSpan>(19h + 30min));
    second->SetIsOn(false);
    EXPECT_EQ(scheduled(2), 0) << "switched off, it is no longer scheduled";
    EXPECT_TRUE(Under<engine::ui::Image>("Reminder2", "Disabled")->gameObject().activeSelf());
}

// Hour, minute, AM/PM as entered; what the fields then show and the time chosen.
struct PickerCase {
    const char* hour;
    const char* minute;
    int amPm;
    const char* shownHour;
    const char* shownMinute;
    int shownAmPm;
    std::chrono::minutes chosen;
    // True when the entry is rejected: a warning is logged and the picker stays on the last
    // accepted time, which in these tables is the 10:30 it opened on.
    bool refused;
};

TEST_F(SettingsAppTest, ThePickerReadsTwelveHourTimesAndRefusesTheRest)
{
    OpenPickerOnRow(0);
    EXPECT_EQ(Hour()->text(), "10");
    EXPECT_EQ(Minute()->text(), "30");
    EXPECT_EQ(AmPm()->value(), 0);
    Close("Button_Confirm");
    EXPECT_EQ(SavedTime(0), 10h + 30min) << "confirming without edits keeps 10:30";

    // On the 12-hour clock 12 am is hour 0 and 12 pm stays 12, while other PM hours gain 12, so 7
    // pm is 19. Empty fields become the lowest values, hour 1 and minute 0. Hours 0 and 13, minute
    // 60 and letters are refused.
    const std::vector<PickerCase> cases = {
        { "7", "30", 1, "07", "30", 1, 19h + 30min, false },
        { "10", "5", 0, "10", "05", 0, 10h + 5min, false },
        { "12", "15", 0, "12", "15", 0, 0h + 15min, false },
        { "12", "15", 1, "12", "15", 1, 12h + 15min, false },
        { "", "", 0, "01", "00", 0, 1h, false },
        { "13", "30", 0, "10", "30", 0, 10h + 30min, true },
        { "0", "30", 1, "10", "30", 0, 10h + 30min, true },
        { "10", "60", 0, "10", "30", 0, 10h + 30min, true },
        { "ab", "30", 0, "10", "30", 0, 10h + 30min, true },
    };
    for (const PickerCase& entry : cases) {
        SCOPED_TRACE(std::string(entry.hour) + ":" + entry.minute + (entry.amPm ? " pm" : " am"));
        OpenPickerOnRow(0);
        // Made anew for each case once the picker is open, so only warnings from this entry are
        // counted.
        engine::LogCapture log;
        picker->OnValueChanged(entry.hour, entry.minute, entry.amPm);
        EXPECT_EQ(Hour()->text(), entry.shownHour);
        EXPECT_EQ(Minute()->text(), entry.shownMinute);
        EXPECT_EQ(AmPm()->value(), entry.shownAmPm);
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(picker->ChangedTime()), entry.chosen);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "[PhoneSettingsScreenTimePicker]"), entry.refused);
        Close("Button_Confirm");
        EXPECT_EQ(SavedTime(0), entry.chosen);
        // The next case has to open on 10:30 again, as that is the time a refused entry is
        // expected to keep.
        PlayerData::Data().SetReminder(0, true, 10, 30);
    }
}

// The picker and the rows read one clock, the locale's: what the picker shows after an edit is what
// the row shows once it is confirmed.
TEST_F(SettingsAppTest, ThePickerTakesTheTimeOnTheClockTheRowsShow)
{
    struct ClockCase {
        const char* locale;
        bool twelveHour;
        const char* hour; // typed for 19:05
        const char* row;
    };
    // The same evening time is entered in each locale: 7 with PM on the 12-hour clock, 19 on the
    // 24-hour one. Of these four locales only en_US uses AM and PM.
    for (const ClockCase& entry : { ClockCase { "en_US.UTF-8", true, "7", "7:05 PM" }, ClockCase { "fr_FR.UTF-8", false, "19", "19:05" },
             ClockCase { "ar_EG.UTF-8", false, "19", "19:05" }, ClockCase { "en_GB.UTF-8", false, "19", "19:05" } }) {
        SCOPED_TRACE(entry.locale);
        locale.reset();
        locale.emplace(entry.locale);
        PlayerData::Data().SetReminder(0, true, 10, 30);
        OpenPickerOnRow(0);
        EXPECT_EQ(picker->IsTwelveHourClock(), entry.twelveHour);
        EXPECT_EQ(AmPm()->gameObject().activeSelf(), entry.twelveHour) << "AM and PM only on the 12-hour clock";
        EXPECT_EQ(Hour()->text(), "10");
        // Each edit is read as soon as it ends, so the time passes through valid values: 10:05,
        // then 7:05 and with PM 19:05, or straight to 19:05 on the 24-hour clock.
        Edit(Minute(), "5");
        Edit(Hour(), entry.hour);
        if (entry.twelveHour)
            AmPm()->SetValue(1);
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(picker->ChangedTime()), 19h + 5min);
        // Going through a number drops the field's leading zero, so "07" and "05" give "7:05 PM",
        // the form the row uses.
        const std::string shown = std::to_string(std::stoi(Hour()->text())) + ":" + Minute()->text()
            + (entry.twelveHour ? (AmPm()->value() ? " PM" : " AM") : "");
        Close("Button_Confirm");
        const std::string row = Under<engine::ui::Text>("Time", "Text")->text();
        EXPECT_EQ(row, entry.row);
        // Rows on the 24-hour clock keep two hour digits, so a shorter text gets its zero back:
        // "9:05" would become "09:05". The 19:05 used here is already five characters long.
        EXPECT_EQ(entry.twelveHour ? shown : (shown.size() < 5 ? "0" + shown : shown), row) << "the picker showed what the row shows";
    }
}

TEST_F(SettingsAppTest, TheTwentyFourHourPickerRefusesWhatIsNoTimeOnIt)
{
    locale.reset();
    locale.emplace("fr_FR.UTF-8");
    // Here 0 is a valid hour and 12 is noon without any shift, while 24 is past the end. "1a"
    // shows that a number followed by a letter is refused, not read as 1. The AM/PM column stays
    // 0, as this clock has no such choice.
    const std::vector<PickerCase> cases = {
        { "0", "15", 0, "00", "15", 0, 0h + 15min, false },
        { "23", "59", 0, "23", "59", 0, 23h + 59min, false },
        { "12", "0", 0, "12", "00", 0, 12h, false },
        { "24", "00", 0, "10", "30", 0, 10h + 30min, true },
        { "9", "60", 0, "10", "30", 0, 10h + 30min, true },
        { "1a", "30", 0, "10", "30", 0, 10h + 30min, true },
    };
    for (const PickerCase& entry : cases) {
        SCOPED_TRACE(std::string(entry.hour) + ":" + entry.minute);
        // Set before each opening, so a time confirmed by one case cannot become the start time of
        // the next.
        PlayerData::Data().SetReminder(0, true, 10, 30);
        OpenPickerOnRow(0);
        engine::LogCapture log;
        picker->OnValueChanged(entry.hour, entry.minute, 0);
        EXPECT_EQ(Hour()->text(), entry.shownHour);
        EXPECT_EQ(Minute()->text(), entry.shownMinute);
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(picker->ChangedTime()), entry.chosen);
        // Looks for the clock's name in the warning, so a refusal made by the 12-hour rules would
        // not pass.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "24-hour clock"), entry.refused);
        Close("Button_Confirm");
        EXPECT_EQ(SavedTime(0), entry.chosen);
    }
}

TEST_F(SettingsAppTest, EditsInTheFieldsAndTheListAreReadAndCancelWritesTheStartTimeBack)
{
    OpenPickerOnRow(0);
    // Both changes are read at once, without confirming: 10:30 becomes 7:30, and choosing PM makes
    // it 19:30.
    Edit(Hour(), "7");
    AmPm()->SetValue(1);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(picker->ChangedTime()), 19h + 30min);
    EXPECT_EQ(Hour()->text(), "07");
    Edit(Minute(), "5");
    EXPECT_EQ(Minute()->text(), "05");
    // 13 is no hour on this clock. The field returns to the last accepted hour, 7, and not to the
    // 10 the picker opened with.
    Edit(Hour(), "13");
    EXPECT_EQ(Hour()->text(), "07") << "the field snaps back";
    EXPECT_EQ(SavedTime(0), 10h + 30min) << "nothing is saved before the window closes";

    Minute()->ActivateInputField();
    Frame();
    EXPECT_EQ(Minute()->text(), "") << "a focused field is emptied for the digits typed";
    Minute()->DeactivateInputField();
    EXPECT_EQ(Minute()->text(), "05") << "an edit that ends empty keeps the shown minutes";
    Hour()->ActivateInputField();
    // The frame lets the focused field be emptied before the new digit is set; without it the
    // emptying could still take the 9 away.
    Frame();
    Hour()->SetText("9");
    Hour()->DeactivateInputField();
    EXPECT_EQ(Hour()->text(), "09");
    // PM is still chosen and the empty edit kept the 05, so 9 becomes 9 + 12 = 21:05.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(picker->ChangedTime()), 21h + 5min);
    Close("Button_Cancel");
    EXPECT_EQ(SavedTime(0), 10h + 30min);
    // The picker deals with the time only, so the row's switch must come through the cancel
    // unchanged.
    EXPECT_TRUE(Saved().GetReminderEnabled(0));
}

TEST_F(SettingsAppTest, ThePickerTakesNoTapsWhileItMoves)
{
    // Raised directly and not through OpenPickerOnRow, which would wait until the movement is
    // over.
    Under<engine::ui::Button>("Reminder1", "Time")->onClick.Raise();
    EXPECT_EQ(picker->CurrentState(), PhoneSettingsScreenTimePicker::State::Animating);
    picker->OnConfirmClick();
    picker->OnCancelClick();
    // Asks for another row with a callback that fails the test if it ever runs, so neither the
    // shown time nor the receiver of the result may change during the opening.
    picker->Show(2, [](TimeSpan) { ADD_FAILURE() << "a second show while opening"; });
    Frames(40);
    EXPECT_EQ(picker->CurrentState(), PhoneSettingsScreenTimePicker::State::Showing);
    EXPECT_EQ(Hour()->text(), "10") << "still the first row's time";
    picker->OnConfirmClick();
    EXPECT_EQ(picker->CurrentState(), PhoneSettingsScreenTimePicker::State::Animating);
    // A second confirm while the window is closing must not disturb the movement, which still ends
    // hidden.
    picker->OnConfirmClick();
    Frames(20);
    EXPECT_EQ(picker->CurrentState(), PhoneSettingsScreenTimePicker::State::Hidden);
}

// The language list opens on the phone's display and takes clicks there: a click on a language
// chooses it with the phone still up, a click beside the list closes the list only.
TEST_F(SettingsAppTest, TheLanguageListOpensInsideThePhoneAndAClickChoosesFromIt)
{
    engine::ui::Dropdown* languages = Under<engine::ui::Dropdown>("Language", "Languages");
    ASSERT_NE(languages, nullptr);
    // The list is measured against the root canvas, the phone's whole display, and its event
    // camera turns world positions into the screen points the pointer needs.
    engine::ui::Canvas& display = languages->gameObject().GetComponentInParent<engine::ui::Canvas>(true)->rootCanvas();
    engine::Camera* camera = display.EventCamera();
    ASSERT_NE(camera, nullptr);
    auto corners = [](engine::GameObject& object) { return object.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(); };
    // Corners 0 and 2 lie opposite each other, so halfway between them is the middle of the
    // rectangle.
    auto centre = [&](engine::GameObject& object) {
        const auto c = corners(object);
        return glm::vec2(camera->WorldToScreenPoint((c[0] + c[2]) * 0.5f));
    };
    // A frame runs between press and release so they are not seen as one moment, and the frames
    // afterwards let the click take effect.
    auto click = [&](glm::vec2 at) {
        keys->PointerDown(0, at);
        Frame();
        keys->PointerUp(0, at);
        Frames(3);
    };

    click(centre(languages->gameObject()));
    ASSERT_TRUE(languages->IsExpanded()) << "a click opens the list";
    const auto list = corners(*languages->list());
    const auto screen = corners(display.gameObject());
    // Two opposite corners are enough to bound the list. Min and max are used so that the check
    // does not depend on which of the display's corners has the smaller world coordinate.
    for (const glm::vec3& corner : { list[0], list[2] }) {
        EXPECT_GE(corner.x, std::min(screen[0].x, screen[2].x));
        EXPECT_LE(corner.x, std::max(screen[0].x, screen[2].x));
        EXPECT_GE(corner.y, std::min(screen[0].y, screen[2].y)) << "not below the phone's display";
        EXPECT_LE(corner.y, std::max(screen[0].y, screen[2].y));
    }
    engine::GameObject* french = nullptr;
    // Items are named by option index, so the one starting with "Item 1" is the second option,
    // French.
    for (auto* rect : languages->list()->GetComponentsInChildren<engine::ui::RectTransform>())
        if (rect->gameObject().Name().starts_with("Item 1"))
            french = &rect->gameObject();
    ASSERT_NE(french, nullptr);
    click(centre(*french));
    EXPECT_EQ(Localizer::CurrentLanguageName(), "French") << "the click chose the language";
    EXPECT_FALSE(languages->IsExpanded());
    // Gives the phone time to start leaving if the click had also counted as one outside it.
    Frames(30);
    EXPECT_EQ(phone->CurrentState(), Phone::State::Showing) << "and did not put the phone away";

    click(centre(languages->gameObject()));
    ASSERT_TRUE(languages->IsExpanded());
    // The label of the Music row serves as a point on the app but outside the open list.
    click(centre(Under<engine::ui::Text>("Music", "Label")->gameObject()));
    EXPECT_FALSE(languages->IsExpanded()) << "a click beside the list closes it";
    EXPECT_EQ(Localizer::CurrentLanguageName(), "French");
    Frames(30);
    EXPECT_EQ(phone->CurrentState(), Phone::State::Showing);
}

// With its list open the language list answers the keys: the arrows move the mark, Return chooses,
// Escape closes the list and leaves the app where it is.
TEST_F(SettingsAppTest, TheLanguageListIsChosenFromWithTheKeys)
{
    engine::ui::Dropdown* languages = Under<engine::ui::Dropdown>("Language", "Languages");
    ASSERT_NE(languages, nullptr);
    ASSERT_EQ(languages->value(), 0);
    // Press and release each get a frame, so pressing the same key again counts as a new press.
    auto press = [&](engine::input::KeyCode key) {
        keys->KeyDown(key);
        Frame();
        keys->KeyUp(key);
        Frame();
    };
    // One flag per option in list order, read from the toggles of the open list, so it is used
    // only while the list is expanded.
    auto marked = [&] {
        std::vector<bool> on;
        for (engine::ui::Toggle* toggle : languages->list()->GetComponentsInChildren<engine::ui::Toggle>())
            on.push_back(toggle->isOn());
        return on;
    };
    const std::string before = Localizer::CurrentLanguageName();
    languages->Show();
    Frame();
    // The mark starts on the chosen option 0 and goes 1, 2 and then stays at 2, since it does not
    // wrap round. One step up then leaves it on option 1, French.
    press(engine::input::KeyCode::DownArrow);
    press(engine::input::KeyCode::DownArrow);
    press(engine::input::KeyCode::DownArrow);
    EXPECT_EQ(marked(), (std::vector<bool> { false, false, true })) << "the mark stops at the last option";
    press(engine::input::KeyCode::UpArrow);
    EXPECT_EQ(marked(), (std::vector<bool> { false, true, false }));
    EXPECT_EQ(Localizer::CurrentLanguageName(), before) << "moving the mark chooses nothing";
    press(engine::input::KeyCode::Return);
    EXPECT_FALSE(languages->IsExpanded());
    EXPECT_EQ(Localizer::CurrentLanguageName(), "French");

    languages->Show();
    Frame();
    // Moves the mark off French first, so an Escape that wrongly chose the marked option would
    // change the language and be noticed.
    press(engine::input::KeyCode::UpArrow);
    press(engine::input::KeyCode::Escape);
    Frames(30);
    EXPECT_FALSE(languages->IsExpanded()) << "Escape closes the list";
    EXPECT_EQ(Localizer::CurrentLanguageName(), "French") << "without choosing";
    // The cast gives null for a screen of another type, so a non-null result means the settings
    // app is still the current screen.
    EXPECT_NE(dynamic_cast<PhoneUI::Settings::PhoneSettingsScreen*>(phone->ScreenManager()->CurrentScreen()), nullptr)
        << "and the app stays open";
    // The same key as before, but with no list open to take it, so it reaches the phone's own
    // navigation.
    press(engine::input::KeyCode::Escape);
    Frames(30);
    EXPECT_EQ(dynamic_cast<PhoneUI::Settings::PhoneSettingsScreen*>(phone->ScreenManager()->CurrentScreen()), nullptr)
        << "with the list closed the key goes back";
}

} // namespace
