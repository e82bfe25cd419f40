#pragma once

#include "data/save/DateTime.h"
#include "foundation/EnumUtils.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The reminder notifications: the master switch and the daily reminders (the list reads padded with
// the defaults). Every update cancels the game's pending notifications and schedules them anew: the
// inactive-player reminder 36 hours ahead and each enabled daily reminder for its next occurrence.
class PlayerReminderData {
public:
    // The notification ids: the daily reminder at position i has id i + 1.
    enum class ReminderIDs : int {
        Optional_1 = 1,
        Optional_2 = 2,
        Optional_3 = 3,
        Optional_4 = 4,
        Optional_5 = 5,
        Optional_6 = 6,
        Optional_7 = 7,
        Optional_8 = 8,
        Optional_9 = 9,
        Optional_10 = 10,
        Inactive = 10000,
    };

    // One daily reminder: whether it is on and its time of day.
    class Reminder {
    public:
        // Enabled at 09:30.
        Reminder();
        // Enabled.
        Reminder(int hour, int minute);
        Reminder(bool enabled, int hour, int minute);

        bool IsEnabled() const { return _enabled; }
        void SetEnabled(bool enabled) { _enabled = enabled; }
        // The time of day as a span since midnight.
        TimeSpan Time() const;
        void SetTime(TimeSpan time);
        double TimeSeconds() const { return _time; }

        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("_enabled", _enabled);
            visitor.Field("_time", _time);
        }

    private:
        friend class PlayerReminderData;

        bool _enabled = true;
        // Seconds after local midnight.
        double _time = 0;
    };

    // Ids 1..10 address the daily reminders, so no more are scheduled.
    static constexpr int MAX_DAILY_REMINDERS = 10;
    static constexpr std::chrono::hours INACTIVE_DELAY { 36 };
    static constexpr std::array<std::uint8_t, 4> NOTIFICATION_COLOR { 253, 89, 60, 255 };
    static constexpr const char* SMALL_ICON = "icon_heart";
    static constexpr const char* LARGE_ICON = "app_icon";
    static constexpr const char* INACTIVE_TITLE = "reminder/inactive user/title";
    static constexpr const char* INACTIVE_MESSAGE = "reminder/inactive user/message";
    static constexpr const char* OPTIONAL_TITLE = "reminder/optional/title";
    static constexpr const char* OPTIONAL_MESSAGE = "reminder/optional/message";

    // 10:30 on, 18:30 off, 21:00 on.
    static const std::array<Reminder, 3>& DEFAULTS();

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled) { _isEnabled = enabled; }
    // The stored list as it is, without padding.
    const std::vector<Reminder>& Reminders() const { return _reminders; }
    int Count();
    // Null outside the list.
    const Reminder* GetReminder(int index);
    // Stores the flag and the time; an index outside the list changes nothing.
    void SetReminder(int index, bool enabled, int hour, int minute);
    // Drops the list and pads it from the defaults again.
    void ResetToDefaults();
    // Completes a short list from the defaults for the missing positions and brings times a save holds
    // outside the day back inside; every read of the list runs it first.
    void Validate();

    // Cancels, then schedules the notifications; nothing at all before the text message that
    // introduces reminders has been seen.
    void Update();

    // Cancels every pending notification of the game.
    static void ClearAllReminders();
    // Cancels everything, turns the master switch on (writes) and schedules anew.
    static void ShowPermissionsPopup();
    static void CreateReminder(ReminderIDs id, std::chrono::seconds delay, std::string title, std::string message);

    // The time of day in the device's short time format (10:30 AM in a US English locale, 10:30 in most
    // others), from the locale of LC_ALL, LC_TIME or LANG.
    static std::string GetTimeString(TimeSpan time);
    // The same for the named POSIX locale ("en_US.UTF-8").
    static std::string GetTimeString(TimeSpan time, std::string_view locale);
    // Whether that short time format is the 12-hour clock (with AM and PM), for the environment's
    // locale or a named one; whatever shows or takes a reminder's time follows it.
    static bool UsesTwelveHourClock();
    static bool UsesTwelveHourClock(std::string_view locale);

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_isEnabled", _isEnabled);
        visitor.Field("_reminders", _reminders);
    }

private:
    bool _isEnabled = false;
    std::vector<Reminder> _reminders;
};

constexpr auto EnumEntries(PlayerReminderData::ReminderIDs)
{
    using enum PlayerReminderData::ReminderIDs;
    return std::to_array<EnumEntry<PlayerReminderData::ReminderIDs>>({
        { Optional_1, "Optional_1" },
        { Optional_2, "Optional_2" },
        { Optional_3, "Optional_3" },
        { Optional_4, "Optional_4" },
        { Optional_5, "Optional_5" },
        { Optional_6, "Optional_6" },
        { Optional_7, "Optional_7" },
        { Optional_8, "Optional_8" },
        { Optional_9, "Optional_9" },
        { Optional_10, "Optional_10" },
        { Inactive, "Inactive" },
    });
}
