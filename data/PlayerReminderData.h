#pragma once

#include <vector>

// The reminder notifications: the master switch and the daily reminders (filled with the defaults
// on first use).
class PlayerReminderData {
public:
    struct Reminder {
        bool _enabled = false;
        // Seconds after midnight.
        double _time = 0;

        template<typename Visitor>
        void Fields(Visitor& visitor)
        {
            visitor.Field("_enabled", _enabled);
            visitor.Field("_time", _time);
        }
    };

    bool IsEnabled() const { return _isEnabled; }
    const std::vector<Reminder>& Reminders() const { return _reminders; }

    template<typename Visitor>
    void Fields(Visitor& visitor)
    {
        visitor.Field("_isEnabled", _isEnabled);
        visitor.Field("_reminders", _reminders);
    }

private:
    bool _isEnabled = false;
    std::vector<Reminder> _reminders;
};
