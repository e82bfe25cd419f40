// The settings app played through the program: the daily reminders switched on from the phone and a
// reminder set to 19:30 in the time picker ends up in the schedule of local notifications.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

TEST(SettingsScriptTest, AReminderSetFor1930InTheSettingsAppIsScheduled)
{
    ScriptRun::Options options;
    options.size = "1280x720";
    // A British time locale: the rows and the picker read the 24-hour clock whatever the machine's.
    options.environment = { "LC_ALL=", "LC_TIME=en_GB.UTF-8" };
    ScriptRun run = ScriptRun::Play("settings-reminder.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    EXPECT_EQ(run.Output().find("[PhoneScreenManager]"), std::string::npos) << "the settings app exists";
    EXPECT_NE(run.Output().find("[TextMessageManager] Playing 'Tutorial_Reminders'"), std::string::npos);

    const nlohmann::json save = run.Json("saves/set.json");
    EXPECT_EQ(JsonAt(save, "_reminderData/_isEnabled"), true);
    EXPECT_EQ(JsonAt(save, "_reminderData/_reminders/1/_enabled"), true);
    EXPECT_EQ(JsonAt(save, "_reminderData/_reminders/1/_time"), 19 * 3600 + 30 * 60);

    // The schedule the game hands the desktop: the second reminder at 19:30 of the script's day (UTC).
    const nlohmann::json schedule = run.Json(run.DataFolder().lexically_relative(run.Folder()) / "notifications.json");
    const nlohmann::json* second = nullptr;
    for (const nlohmann::json& entry : schedule)
        if (entry.value("id", 0) == 2)
            second = &entry;
    ASSERT_NE(second, nullptr) << schedule.dump(1);
    EXPECT_EQ((*second)["fireAt"].get<std::int64_t>() % 86400, 19 * 3600 + 30 * 60);
    EXPECT_NE((*second)["message"].get<std::string>().find("19:30"), std::string::npos);

    run.ExpectMatchesReference("shots/settings.png", "phone_settings");
    run.ExpectMatchesReference("shots/picker.png", "phone_settings_time_picker");
}
