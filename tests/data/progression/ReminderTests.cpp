/*
 * Checks when the daily reminders and the one for inactive players are scheduled, with what delay
 * and text, and how the settings behind them are stored. Tests load a save through Introduced(),
 * put the fake clock at a chosen time, call UpdateReminders() or something that leads to it, and
 * inspect what the fake notification service received. Delays are relative to the clock's current
 * time, so the clock has to be set before scheduling. Daily reminder i gets notification id i + 1,
 * and the inactive reminder has id 10000. Message texts depend on the term lookup and the time
 * locale that the fixture sets up.
 */
#include "ProgressionTestEnvironment.h"

#include "data/save/PlayerDataPlayRecord.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/core/MainScene.h"
#include "foundation/utils/TermLookup.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

using namespace std::chrono_literals;
using std::chrono::seconds;

// The reminders' terms as the localiser answers them.
class ReminderTerms final : public TermLookup {
public:
    std::string GetTerm(std::string_view key) const override
    {
        static const std::map<std::string_view, std::string_view> terms {
            { "reminder/optional/title", "Time to check on your Zofs!" },
            { "reminder/optional/message", "It's {X}. Your Zofs are waiting." },
            { "reminder/inactive user/title", "Your Zofs miss you!" },
            { "reminder/inactive user/message", "Come back before their needs run out!" },
        };
        // An unknown key comes back as its own text, so a misspelt term shows up in the
        // notification instead of vanishing.
        auto found = terms.find(key);
        return std::string(found != terms.end() ? found->second : key);
    }
};

engine::Instant Utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    using namespace std::chrono;
    return sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute) + seconds(second);
}

// Keeps one environment variable as it was around a test.
class ScopedEnvironment {
public:
    // A null value means the variable is removed for the test. The old value is copied because the
    // pointer from getenv() may not survive setenv(), whereas the name is kept as a bare pointer
    // and has to outlive the object.
    ScopedEnvironment(const char* name, const char* value)
        : _name(name)
    {
        if (const char* previous = std::getenv(name))
            _previous = previous;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        // A variable that was absent is removed again, since one set to an empty text isn't the
        // same as one that is unset.
        if (_previous)
            ::setenv(_name, _previous->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _previous;
};

// Adds the reminders' terms, a US time locale and helpers for the local clock to the progression
// fixture. The terms and both environment guards are members, so they last for the whole test, and
// the guards put the variables back when the fixture is destroyed.
class ReminderTest : public ProgressionTest {
protected:
    void SetUp() override
    {
        ProgressionTest::SetUp();
        TermLookup::Install(&_terms);
    }

    // A save that has seen the reminders' introduction, with the master switch as given.
    PlayerData& Introduced(bool enabled, const std::string& reminders = "")
    {
        // Without an argument the list is left out of the save altogether, so the reminders read
        // their defaults. The viewed message 1050 in the save is what marks the introduction as
        // seen, and without it UpdateReminders() does nothing.
        std::string list = reminders.empty() ? "" : R"(,"_reminders":[)" + reminders + "]";
        return LoadSave(R"({"_playerProgressData":{"_textMessagesViewed":[1050]},"_reminderData":{"_isEnabled":)"
            + std::string(enabled ? "true" : "false") + list + "}}");
    }

    // Installed by address in SetUp(), so it has to live as long as anything may look up a term.
    ReminderTerms _terms;

    // Local time, at the clock's fixed offset.
    void SetLocal(int hour, int minute, int second = 0)
    {
        // Reads the given time as if it were UTC and takes the offset off: at -5 h, local 10:29
        // becomes 15:29 UTC. The offset must be set first, and must not change near that time.
        clock().Set(Utc(2026, 3, 2, hour, minute, second) - clock().UtcOffsetAt(Utc(2026, 3, 2, hour, minute, second)));
    }

    // Returns the first entry with the id, or null if there is none, so tests assert the result
    // before using it. The pointer leads into the fake's own list and holds only until that list
    // changes.
    const engine::LocalNotification* Scheduled(int id) const
    {
        for (const auto& notification : notifications->scheduled) {
            if (notification.id == id)
                return &notification;
        }
        return nullptr;
    }

    // The wall-clock time a notification scheduled now shows when it fires.
    DateTime FiresAt(const engine::LocalNotification& notification) const
    {
        // The delay counts from the moment of scheduling, so this is right only while the clock
        // hasn't moved since.
        return DateTime::FromInstant(engine::Services::Clock().Now() + notification.delay);
    }

    // LC_ALL takes precedence over LC_TIME, so it has to be cleared for the US format to apply on
    // a machine that sets it.
    ScopedEnvironment _all { "LC_ALL", nullptr };
    ScopedEnvironment _time { "LC_TIME", "en_US.UTF-8" };
};

TEST_F(ReminderTest, ANewSaveHasTheSwitchOffAndReadsTheDefaults)
{
    PlayerData& data = Data();
    // Any change that writes the save would do here; it gives StoredSave() a text to search. The
    // stored list is empty although three reminders are read below, so the defaults are filled in
    // on reading and not written.
    data.SetPlayerName("Pat");
    EXPECT_NE(StoredSave().find(R"("_reminderData":{"_isEnabled":false,"_reminders":[]})"), std::string::npos);
    EXPECT_FALSE(data.AreRemindersEnabled());

    struct Expected {
        bool enabled;
        TimeSpan time;
    };
    const Expected defaults[] = { { true, 10h + 30min }, { false, 18h + 30min }, { true, 21h } };
    ASSERT_EQ(data.ReminderCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(data.GetReminderEnabled(i), defaults[i].enabled) << i;
        EXPECT_EQ(data.GetReminderTime(i), defaults[i].time) << i;
    }
    // An index outside the list reads as a reminder that is off at time zero, on either side of
    // the range.
    EXPECT_FALSE(data.GetReminderEnabled(3));
    EXPECT_EQ(data.GetReminderTime(-1), TimeSpan::zero());
}

TEST_F(ReminderTest, AShortSavedListIsCompletedFromTheDefaults)
{
    // The single saved entry, 3600 seconds or 1:00, takes place 0, and places 1 and 2 come from
    // the defaults at the same positions.
    PlayerData& data = Introduced(false, R"({"_enabled":false,"_time":3600})");
    ASSERT_EQ(data.ReminderCount(), 3);
    EXPECT_FALSE(data.GetReminderEnabled(0));
    EXPECT_EQ(data.GetReminderTime(0), TimeSpan(1h));
    EXPECT_EQ(data.GetReminderTime(1), TimeSpan(18h + 30min));
    EXPECT_EQ(data.GetReminderTime(2), TimeSpan(21h));
}

TEST_F(ReminderTest, NothingHappensBeforeTheIntroductionHasBeenSeen)
{
    PlayerData& data = LoadSave(R"({"_reminderData":{"_isEnabled":true}})");
    data.UpdateReminders();
    // No cancel either: the check for the introduction comes before existing notifications are
    // touched.
    EXPECT_EQ(notifications->cancelCount, 0);
    EXPECT_TRUE(notifications->scheduled.empty());
}

TEST_F(ReminderTest, WithTheSwitchOffOnlyTheInactiveReminderIsScheduled)
{
    Introduced(false).UpdateReminders();
    EXPECT_EQ(notifications->cancelCount, 1);
    // Has to be an assertion, as the next line takes the first element.
    ASSERT_EQ(notifications->scheduled.size(), 1u);
    const engine::LocalNotification& inactive = notifications->scheduled[0];
    EXPECT_EQ(inactive.id, 10000);
    EXPECT_EQ(inactive.delay, seconds(36h));
    EXPECT_EQ(inactive.title, "Your Zofs miss you!");
    EXPECT_EQ(inactive.message, "Come back before their needs run out!");
    EXPECT_TRUE(inactive.sound && inactive.vibrate && inactive.lights);
    EXPECT_EQ(inactive.ticker, "");
    EXPECT_EQ(inactive.largeIcon, "app_icon");
    EXPECT_FALSE(inactive.smallIcon.empty());
    EXPECT_EQ((std::array<int, 4> { inactive.tint[0], inactive.tint[1], inactive.tint[2], inactive.tint[3] }),
        (std::array<int, 4> { 253, 89, 60, 255 }));
}

TEST_F(ReminderTest, EachEnabledReminderIsScheduledForItsNextOccurrence)
{
    PlayerData& data = Introduced(true);
    // At 10:30:20 the 10:30 reminder is 20 seconds gone and waits 24 h less 20 s, while 21:00 is
    // still 10 h 29 min 40 s away.
    SetLocal(10, 30, 20);
    data.UpdateReminders();
    ASSERT_EQ(notifications->scheduled.size(), 3u);
    EXPECT_FALSE(Scheduled(2)) << "18:30 is off";
    ASSERT_TRUE(Scheduled(1));
    ASSERT_TRUE(Scheduled(3));
    EXPECT_EQ(Scheduled(1)->delay, seconds(24h - 20s)) << "10:30 has passed this minute: tomorrow";
    EXPECT_EQ(Scheduled(3)->delay, seconds(10h + 29min + 40s));
    EXPECT_EQ(Scheduled(3)->title, "Time to check on your Zofs!");
    EXPECT_EQ(Scheduled(3)->message, "It's 9:00 PM. Your Zofs are waiting.");
    EXPECT_EQ(Scheduled(1)->message, "It's 10:30 AM. Your Zofs are waiting.");
    EXPECT_EQ(Scheduled(10000)->delay, seconds(36h));
}

TEST_F(ReminderTest, TheCurrentMinuteCountsAsPassed)
{
    struct Case {
        int hour, minute, second;
        seconds delay;
    };
    // A reminder is due today only if its minute hasn't begun. At 10:29:59 the delay is 1 s, but
    // at 10:30:00 it is a full 24 h and not zero, which keeps a reminder from firing the moment it
    // is scheduled.
    const Case cases[] = {
        { 0, 0, 0, 10h + 30min },
        { 10, 29, 0, 1min },
        { 10, 29, 59, 1s },
        { 10, 30, 0, 24h },
        { 10, 30, 59, 24h - 59s },
        { 10, 31, 0, 24h - 1min },
        { 23, 59, 59, 10h + 30min + 1s },
    };
    for (const Case& c : cases) {
        // 37800 seconds is 10:30. The other two are listed as disabled because a shorter list
        // would be filled up with defaults, one of which is on.
        PlayerData& data = Introduced(true, R"({"_enabled":true,"_time":37800},{"_enabled":false,"_time":0},{"_enabled":false,"_time":0})");
        // Comes before SetLocal(), which uses the offset to turn the local time into an instant.
        clock().SetOffset(seconds(-5h));
        SetLocal(c.hour, c.minute, c.second);
        // Scheduled() returns the first match, so an entry left from the previous case could be
        // taken for this one's.
        notifications->scheduled.clear();
        data.UpdateReminders();
        ASSERT_TRUE(Scheduled(1)) << c.hour << ":" << c.minute << ":" << c.second;
        EXPECT_EQ(Scheduled(1)->delay, c.delay) << c.hour << ":" << c.minute << ":" << c.second;
        EXPECT_EQ(FiresAt(*Scheduled(1)).Hour(), 10);
        EXPECT_EQ(FiresAt(*Scheduled(1)).Minute(), 30);
    }
}

TEST_F(ReminderTest, OnTheDaysTheClockChangesARemindersKeepsItsWallClockTime)
{
    struct Case {
        const char* name;
        // The instant at which the offset from UTC goes from the first value below to the second.
        engine::Instant change;
        seconds before, after;
        engine::Instant now;
        seconds delay;
        int fireDay;
    };
    const Case cases[] = {
        // Clocks go forward at 02:00 local (01:00 UTC): from 00:30 to 10:30 takes nine real hours.
        { "spring forward", Utc(2026, 3, 29, 1, 0), 1h, 2h, Utc(2026, 3, 28, 23, 30), 9h, 29 },
        // Clocks go back at 03:00 local (01:00 UTC): from 00:30 to 10:30 takes eleven.
        { "fall back", Utc(2026, 10, 25, 1, 0), 2h, 1h, Utc(2026, 10, 24, 22, 30), 11h, 25 },
        // The evening before (22:00): 10:30 tomorrow lies beyond the change, eleven and a half hours on.
        { "spring forward, the evening before", Utc(2026, 3, 29, 1, 0), 1h, 2h, Utc(2026, 3, 28, 21, 0), 11h + 30min, 29 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData& data = Introduced(true, R"({"_enabled":true,"_time":37800},{"_enabled":false,"_time":0},{"_enabled":false,"_time":0})");
        clock().SetOffset(c.before);
        clock().AddOffsetChange(c.change, c.after);
        clock().Set(c.now);
        notifications->scheduled.clear();
        // The delay has to be worked out with the offset in force at the target time. In the first
        // case a plain wall-clock difference would give 10 h from 23:30 UTC, which is 09:30 UTC
        // and, at +2 h, 11:30 local instead of 10:30.
        data.UpdateReminders();
        ASSERT_TRUE(Scheduled(1));
        EXPECT_EQ(Scheduled(1)->delay, c.delay);
        DateTime fires = FiresAt(*Scheduled(1));
        EXPECT_EQ(fires.Day(), c.fireDay);
        EXPECT_EQ(fires.Hour(), 10);
        EXPECT_EQ(fires.Minute(), 30);
        // Its 36 hours are elapsed time, so a change of offset on the way neither stretches nor
        // shortens them.
        EXPECT_EQ(Scheduled(10000)->delay, seconds(36h)) << "the inactive reminder runs on real time";
    }
}

TEST_F(ReminderTest, SettingAReminderStoresItWritesAndReschedules)
{
    PlayerData& data = Introduced(true);
    SetLocal(6, 0);
    data.UpdateReminders();
    // Taken after the first scheduling, so that the single write expected next belongs to
    // SetReminder().
    int writes = Writes();
    // 7:05 is stored as 7 * 3600 + 5 * 60 = 25500 seconds, and from 6:00 it lies 1 h 5 min ahead.
    // Place 1 was off by default, so notification 2 exists only because this call reschedules.
    data.SetReminder(1, true, 7, 5);
    EXPECT_EQ(Writes(), writes + 1);
    EXPECT_TRUE(data.GetReminderEnabled(1));
    EXPECT_EQ(data.GetReminderTime(1), TimeSpan(7h + 5min));
    EXPECT_NE(StoredSave().find(R"({"_enabled":true,"_time":25500})"), std::string::npos) << StoredSave();
    ASSERT_TRUE(Scheduled(2));
    EXPECT_EQ(Scheduled(2)->delay, seconds(1h + 5min));
    EXPECT_EQ(Scheduled(2)->message, "It's 7:05 AM. Your Zofs are waiting.");

    std::string before = StoredSave();
    data.SetReminder(3, true, 8, 0);
    data.SetReminder(-1, true, 8, 0);
    EXPECT_EQ(StoredSave(), before) << "an index outside the list changes nothing";
    EXPECT_EQ(data.ReminderCount(), 3);
}

TEST_F(ReminderTest, TheMasterSwitchIsStoredWithoutRescheduling)
{
    PlayerData& data = Introduced(false);
    // Stores the switch and nothing more. A caller that wants notifications to follow has to call
    // UpdateReminders() as well.
    data.SetAreRemindersEnabled(true);
    EXPECT_TRUE(JsonSerialize::Json::Deserialize<PlayerData>(StoredSave()).AreRemindersEnabled());
    EXPECT_EQ(notifications->cancelCount, 0);
    EXPECT_TRUE(notifications->scheduled.empty());
}

TEST_F(ReminderTest, ThePermissionsPopupTurnsRemindersOnAndSchedulesThem)
{
    Introduced(false);
    SetLocal(12, 0);
    PlayerReminderData::ShowPermissionsPopup();
    EXPECT_TRUE(Data().AreRemindersEnabled());
    EXPECT_TRUE(JsonSerialize::Json::Deserialize<PlayerData>(StoredSave()).AreRemindersEnabled());
    // One UpdateReminders() cancels once, so the popup's path goes through cancelling twice. The
    // checks below look at what is scheduled by id and don't count the entries.
    EXPECT_EQ(notifications->cancelCount, 2);
    EXPECT_TRUE(Scheduled(10000));
    EXPECT_TRUE(Scheduled(1));
    EXPECT_TRUE(Scheduled(3));
}

TEST_F(ReminderTest, ResettingBringsBackTheDefaultsWithoutWriting)
{
    PlayerData& data = Introduced(true);
    data.SetReminder(0, false, 6, 45);
    int writes = Writes();
    // Changes the record in memory alone: the stored text keeps 6:45 for place 0 until something
    // else writes the save.
    data.ResetRemindersToDefaults();
    EXPECT_EQ(Writes(), writes);
    EXPECT_TRUE(data.GetReminderEnabled(0));
    EXPECT_EQ(data.GetReminderTime(0), TimeSpan(10h + 30min));
}

TEST_F(ReminderTest, TimesOutsideTheDayAreBroughtBackWithAWarning)
{
    // Capturing starts before the save is loaded, so the warning is caught whether the repair
    // happens on loading or on reading.
    engine::LogCapture log;
    // Times wrap around the day of 86400 seconds: 90000 becomes 3600, or 1:00, and -60 becomes
    // 86340, or 23:59.
    PlayerData& data = Introduced(true, R"({"_enabled":true,"_time":90000},{"_enabled":true,"_time":-60})");
    EXPECT_EQ(data.GetReminderTime(0), TimeSpan(1h));
    EXPECT_EQ(data.GetReminderTime(1), TimeSpan(23h + 59min));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[PlayerReminderData] Repaired a reminder time"));
}

TEST_F(ReminderTest, NoMoreThanTenDailyRemindersAreScheduled)
{
    std::string list;
    for (int i = 0; i < 12; ++i)
        list += std::string(i ? "," : "") + R"({"_enabled":true,"_time":)" + std::to_string(3600 * (i + 1)) + "}";
    // Twelve enabled reminders, hourly from 1:00 to 12:00, give ids 1 to 10 and the inactive one,
    // 11 entries in all. The surplus is dropped from the end of the list.
    Introduced(true, list).UpdateReminders();
    EXPECT_EQ(notifications->scheduled.size(), 11u);
    for (int id = 1; id <= 10; ++id)
        EXPECT_TRUE(Scheduled(id)) << id;
    EXPECT_FALSE(Scheduled(11));
}

TEST_F(ReminderTest, TheMainSceneReschedulesWhenItIsCreated)
{
    Introduced(true);
    SetLocal(12, 0);
    // Called before and after the scene is made, so that session state recorded outside the
    // fixture is carried neither into this test nor out of it.
    MainScene::ForgetRecordedSession();
    static PlayerDataPlayRecord record; // as app/ installs it; outlives the run
    PlayRecord::Install(&record);
    // Nothing here calls UpdateReminders(); creating the component has to be enough.
    engine::GameObject::Create("MainScene").AddComponent<MainScene>();
    EXPECT_EQ(notifications->cancelCount, 1);
    EXPECT_TRUE(Scheduled(10000));
    EXPECT_TRUE(Scheduled(3));
    MainScene::ForgetRecordedSession();
}

TEST(ReminderTimeString, TheShortTimeFormatFollowsTheLocale)
{
    struct Case {
        TimeSpan time;
        const char* locale;
        const char* text;
    };
    // The 12-hour form goes by language and country, with encoding and modifier ignored, so
    // "en_CA.UTF-8@euro" still gives "12:00 PM", and plain "en" counts too. Its hour has no
    // leading zero and midnight reads 12, while the 24-hour form pads to two digits, as in
    // "07:05".
    const Case cases[] = {
        { 21h, "en_US.UTF-8", "9:00 PM" },
        { 10h + 30min, "en_US", "10:30 AM" },
        { 5min, "en_US.UTF-8", "12:05 AM" },
        { 12h, "en_CA.UTF-8@euro", "12:00 PM" },
        { 13h, "en", "1:00 PM" },
        { 21h, "en_GB.UTF-8", "21:00" },
        { 7h + 5min, "fr_FR.UTF-8", "07:05" },
        { 9h, "C", "09:00" },
        { 9h, "", "09:00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerReminderData::GetTimeString(c.time, c.locale), c.text) << c.locale;
}

} // namespace
