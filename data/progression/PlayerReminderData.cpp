/*
 * Keeps a list of daily reminder times and turns it into local notifications. Times are held as
 * seconds since midnight, and Validate fills and repairs the list before the code here indexes
 * into it. Update does the scheduling: it cancels what is pending, schedules the inactivity
 * notice, and then, if reminders are enabled, one notification for each enabled reminder at its
 * next occurrence. The time shown in the message follows the 12 or 24 hour habit of the locale
 * found in the environment.
 */
#include "data/progression/PlayerReminderData.h"

#include "data/save/PlayerData.h"
#include "data/vocabulary/EnumText.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/Platform.h"
#include "foundation/utils/TermLookup.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;

double SecondsOf(int hour, int minute) { return hour * 3600.0 + minute * 60.0; }

// English locales of the countries whose clocks show 12 hours with AM and PM.
bool TwelveHourLocale(std::string_view locale)
{
    // Cuts off encoding and modifier, then splits language from territory: "en_US.UTF-8" becomes
    // "en_us", then "en" and "us". The two views point into name, which has to outlive them.
    std::string name = LowerCase(locale.substr(0, locale.find_first_of(".@")));
    std::string_view language = std::string_view(name).substr(0, name.find_first_of("_-"));
    if (language != "en")
        return false;
    // Plain "en" without a territory counts as 12 hours, while "en_GB" falls through the list
    // below to 24.
    std::size_t separator = name.find_first_of("_-");
    if (separator == std::string::npos)
        return true;
    std::string_view territory = std::string_view(name).substr(separator + 1);
    for (std::string_view twelveHour : { "us", "ca", "au", "nz", "ph", "in", "pk" }) {
        if (territory == twelveHour)
            return true;
    }
    return false;
}

std::string TimeLocaleFromEnvironment()
{
    // The order is the POSIX precedence, LC_ALL over LC_TIME over LANG. A variable that is set but
    // empty is passed over like one that is missing.
    for (const char* variable : { "LC_ALL", "LC_TIME", "LANG" }) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

} // namespace

PlayerReminderData::Reminder::Reminder()
    : Reminder(true, 9, 30)
{
}

PlayerReminderData::Reminder::Reminder(int hour, int minute)
    : Reminder(true, hour, minute)
{
}

// Hour and minute are taken unchecked; 10:30 is stored as 37800 seconds. Validate brings a value
// outside the day back later.
PlayerReminderData::Reminder::Reminder(bool enabled, int hour, int minute)
    : _enabled(enabled)
    , _time(SecondsOf(hour, minute))
{
}

TimeSpan PlayerReminderData::Reminder::Time() const
{
    // Rounds to the nearest tick, since a plain cast would cut off a tick when the product lands
    // just below a whole number.
    return TimeSpan(static_cast<std::int64_t>(std::llround(_time * DateTime::TICKS_PER_SECOND)));
}

void PlayerReminderData::Reminder::SetTime(TimeSpan time) { _time = TotalSeconds(time); }

const std::array<PlayerReminderData::Reminder, 3>& PlayerReminderData::DEFAULTS()
{
    static const std::array<Reminder, 3> defaults { Reminder(true, 10, 30), Reminder(false, 18, 30), Reminder(true, 21, 0) };
    return defaults;
}

void PlayerReminderData::Validate()
{
    // Fills only the missing tail, each place with the default of the same index: a list of one
    // keeps its entry and gains the 18:30 and 21:00 defaults. Entries past the third are kept.
    for (std::size_t i = 0; i < DEFAULTS().size(); ++i) {
        if (_reminders.size() == i)
            _reminders.push_back(DEFAULTS()[i]);
    }
    for (Reminder& reminder : _reminders) {
        if (std::isfinite(reminder._time) && reminder._time >= 0 && reminder._time < SECONDS_PER_DAY)
            continue;
        // Wraps the time into one day: 90000 seconds becomes 3600, which is 1:00. fmod keeps the
        // sign, so -3600 needs a day added and becomes 82800, which is 23:00. NaN and infinity
        // can't be wrapped and become midnight.
        double repaired = std::isfinite(reminder._time) ? std::fmod(reminder._time, SECONDS_PER_DAY) : 0.0;
        if (repaired < 0)
            repaired += SECONDS_PER_DAY;
        engine::Log::Warning("[PlayerReminderData] Repaired a reminder time of " + std::to_string(reminder._time) + " seconds");
        reminder._time = repaired;
    }
}

int PlayerReminderData::Count()
{
    Validate();
    return static_cast<int>(_reminders.size());
}

// The pointer leads into _reminders, so it doesn't outlast a reset or an append.
const PlayerReminderData::Reminder* PlayerReminderData::GetReminder(int index)
{
    Validate();
    if (index < 0 || index >= static_cast<int>(_reminders.size()))
        return nullptr;
    return &_reminders[static_cast<std::size_t>(index)];
}

// Changes the stored reminder only; what is already scheduled stays as it is until Update runs.
void PlayerReminderData::SetReminder(int index, bool enabled, int hour, int minute)
{
    Validate();
    if (index < 0 || index >= static_cast<int>(_reminders.size()))
        return;
    Reminder& reminder = _reminders[static_cast<std::size_t>(index)];
    reminder._enabled = enabled;
    reminder._time = SecondsOf(hour, minute);
}

void PlayerReminderData::ResetToDefaults()
{
    // Validate refills the emptied list from DEFAULTS.
    _reminders.clear();
    Validate();
}

void PlayerReminderData::ClearAllReminders() { engine::Platform::Notifications().CancelAll(); }

void PlayerReminderData::ShowPermissionsPopup()
{
    ClearAllReminders();
    PlayerData& data = PlayerData::Data();
    data.SetAreRemindersEnabled(true);
    data.UpdateReminders();
}

void PlayerReminderData::CreateReminder(ReminderIDs id, std::chrono::seconds delay, std::string title, std::string message)
{
    engine::LocalNotification notification;
    notification.id = static_cast<int>(id);
    notification.delay = delay;
    notification.title = std::move(title);
    notification.message = std::move(message);
    notification.sound = true;
    notification.vibrate = true;
    notification.lights = true;
    notification.ticker.clear();
    notification.smallIcon = SMALL_ICON;
    for (std::size_t channel = 0; channel < NOTIFICATION_COLOR.size(); ++channel)
        notification.tint[channel] = NOTIFICATION_COLOR[channel];
    notification.largeIcon = LARGE_ICON;
    engine::Platform::Notifications().Schedule(notification);
}

void PlayerReminderData::Update()
{
    // Until this message has been viewed nothing is scheduled, and nothing is cancelled either.
    if (!PlayerData::Data().HasTextMessageBeenViewed(TextMessageID::Tutorial_Reminders))
        return;
    // Cancelling first lets Update run any number of times without leaving notifications for times
    // that were changed or switched off.
    ClearAllReminders();
    // Comes before the enabled check, so the inactivity notice is scheduled even with reminders
    // turned off.
    CreateReminder(ReminderIDs::Inactive, INACTIVE_DELAY, TermLookup::Term(INACTIVE_TITLE), TermLookup::Term(INACTIVE_MESSAGE));
    if (!_isEnabled)
        return;

    Validate();
    // One reading of the clock serves the current time, midnight and the delays, so they can't
    // fall on different sides of a minute or a day.
    const engine::Instant nowInstant = engine::Services::Clock().Now();
    const DateTime now = DateTime::FromInstant(nowInstant);
    const DateTime midnight(now.Year(), now.Month(), now.Day(), 0, 0, 0, DateTimeKind::Local);
    int count = static_cast<int>(_reminders.size());
    if (count > MAX_DAILY_REMINDERS) {
        engine::Log::Warning("[PlayerReminderData] Only the first " + std::to_string(MAX_DAILY_REMINDERS) + " of " + std::to_string(count)
            + " reminders are scheduled");
        count = MAX_DAILY_REMINDERS;
    }
    for (int i = 0; i < count; ++i) {
        const Reminder& reminder = _reminders[static_cast<std::size_t>(i)];
        if (!reminder._enabled)
            continue;
        // Whole hours and minutes only: 37800 gives 10 and 30, and leftover seconds are dropped.
        // After Validate the hour is within 0..23.
        int hour = static_cast<int>(reminder._time / 3600.0);
        int minute = static_cast<int>(std::fmod(reminder._time, 3600.0) / 60.0);
        // A reminder set to the current minute is already past: it comes round again tomorrow.
        bool tomorrow = now.Hour() > hour || (now.Hour() == hour && now.Minute() >= minute);
        // Counted from local midnight: at 21:00 a 10:30 reminder lands on the next day, a 21:30
        // one on the same day. The delay below is rounded up to whole seconds, so it doesn't end
        // before the fire time.
        DateTime fireTime = midnight.AddDays(tomorrow ? 1 : 0).AddSeconds(SecondsOf(hour, minute));
        // The delay runs on the real clock: going through the fire time's own UTC offset keeps a
        // reminder at its wall-clock time on the day daylight saving starts or ends.
        auto delay = std::chrono::ceil<std::chrono::seconds>(fireTime.ToInstant() - nowInstant);
        std::string message = TermLookup::Term(OPTIONAL_MESSAGE);
        const std::string time = GetTimeString(reminder.Time());
        // The search goes on behind the inserted time, so inserted text isn't searched again; 3 is
        // the length of "{X}".
        for (std::size_t at = message.find("{X}"); at != std::string::npos; at = message.find("{X}", at + time.size()))
            message.replace(at, 3, time);
        // The id follows the place in the list, not the number scheduled, so the third reminder
        // has id 3 even when the second is off.
        CreateReminder(static_cast<ReminderIDs>(i + 1), delay, TermLookup::Term(OPTIONAL_TITLE), std::move(message));
    }
}

std::string PlayerReminderData::GetTimeString(TimeSpan time) { return GetTimeString(time, TimeLocaleFromEnvironment()); }

bool PlayerReminderData::UsesTwelveHourClock() { return TwelveHourLocale(TimeLocaleFromEnvironment()); }

bool PlayerReminderData::UsesTwelveHourClock(std::string_view locale) { return TwelveHourLocale(locale); }

std::string PlayerReminderData::GetTimeString(TimeSpan time, std::string_view locale)
{
    std::int64_t minutes = std::chrono::duration_cast<std::chrono::minutes>(time).count();
    // Wraps at a full day: 25 hours reads as hour 1.
    int hour = static_cast<int>(((minutes / 60) % 24 + 24) % 24);
    int minute = static_cast<int>((minutes % 60 + 60) % 60);
    char text[16];
    if (TwelveHourLocale(locale)) {
        // Hours 0 and 12 both show as 12, told apart by AM and PM, and 21:00 shows as "9:00 PM".
        // The longest text, such as "12:30 PM", has 8 characters and fits the buffer.
        int twelveHour = hour % 12 == 0 ? 12 : hour % 12;
        std::snprintf(text, sizeof text, "%d:%02d %s", twelveHour, minute, hour < 12 ? "AM" : "PM");
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    }
    return text;
}
