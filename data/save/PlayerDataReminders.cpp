/*
 * Passes reminder settings to the sub-record and saves each change; SetReminder reschedules
 * notifications only after its save.
 */
#include "data/save/PlayerData.h"

void PlayerData::SetAreRemindersEnabled(bool enabled)
{
    _reminderData.SetEnabled(enabled);
    Save();
}

bool PlayerData::GetReminderEnabled(int index)
{
    // An index outside the list gives null, which reads as disabled here and as midnight in
    // GetReminderTime.
    const PlayerReminderData::Reminder* reminder = _reminderData.GetReminder(index);
    return reminder && reminder->IsEnabled();
}

TimeSpan PlayerData::GetReminderTime(int index)
{
    const PlayerReminderData::Reminder* reminder = _reminderData.GetReminder(index);
    return reminder ? reminder->Time() : TimeSpan::zero();
}

void PlayerData::SetReminder(int index, bool enabled, int hour, int minute)
{
    _reminderData.SetReminder(index, enabled, hour, minute);
    Save();
    UpdateReminders();
}
