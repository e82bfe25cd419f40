/*
 * Runs the local notification and achievement services against real files in a temporary folder,
 * mostly by closing one service and opening another on the same file. Time comes from the test
 * run's fake clock, which is set to a fixed instant before each test, so due times can be compared
 * exactly. Recording notifiers stand in for the desktop and keep what would have been shown.
 * Schedule files written by hand cover broken, mistyped and older content.
 */
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/AchievementService.h"
#include "engine/platform/NotificationService.h"
#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;

class LocalServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("zofzof-services-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(_folder);
        // The clock belongs to the test run and is only borrowed here, so it is set anew for each
        // test instead of being created.
        _clock = &TestRun::Current().clock();
        _clock->Set(Instant { 1'800'000'000s });
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path _folder;
    FakeWallClock* _clock = nullptr;
};

TEST_F(LocalServicesTest, TheNotificationScheduleSurvivesARestartAndReplacesById)
{
    std::string file = (_folder / "notifications.json").string();
    {
        // The inner scope destroys this service before the next one opens the file, as a restart
        // would.
        LocalNotificationService service(file, std::make_unique<RecordingNotifier>());
        service.Schedule({ .id = 1, .delay = 60s, .title = "first" });
        service.Schedule({ .id = 10000, .delay = 36h, .title = "inactive" });
        service.Schedule({ .id = 1, .delay = 120s, .title = "first again" });
    }
    auto notifier = std::make_unique<RecordingNotifier>();
    // The reference is taken before the move, since the pointer is empty afterwards. It is used
    // only while the reopened service lives.
    RecordingNotifier& shown = *notifier;
    LocalNotificationService reopened(file, std::move(notifier));
    ASSERT_EQ(reopened.Pending().size(), 2u);
    // Scheduling id 1 again drops the old entry and puts the new one at the end, so the order is
    // 10000, then 1. Its time is the clock's 1,800,000,000 plus 120 seconds.
    EXPECT_EQ(reopened.Pending()[1].title, "first again");
    EXPECT_EQ(reopened.Pending()[1].fireAtUnixSeconds, 1'800'000'120);

    // One second past the first reminder's time, and far short of the other's 36 hours.
    _clock->Advance(121s);
    reopened.ShowDue();
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(shown.shown[0].title, "first again");
    ASSERT_EQ(reopened.Pending().size(), 1u);
    EXPECT_EQ(reopened.Pending()[0].id, 10000);
    reopened.CancelAll();
    // A fresh service reads the file, which shows that the cancellation was saved and not just
    // applied in memory.
    EXPECT_TRUE(LocalNotificationService(file).Pending().empty());
}

TEST_F(LocalServicesTest, AnUnreadableScheduleStartsEmpty)
{
    std::string file = (_folder / "notifications.json").string();
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // service opens it.
    std::ofstream(file) << "{ broken";
    LocalNotificationService service(file);
    EXPECT_TRUE(service.Pending().empty());
}

// Files written before reminders were handed over, or edited by hand: every field falls back to its
// default, and an entry that is no object or has no id is skipped with a warning.
TEST_F(LocalServicesTest, AScheduleWithMissingOrMistypedFieldsLoadsWithTheDefaults)
{
    struct Case {
        const char* file;
        std::vector<LocalNotificationService::Entry> expected;
        int warnings;
    };
    // A mistyped optional field costs no warning, but each skipped entry costs one. The last file
    // holds seven of them: 5, "text", null, [1], an object without an id, a fractional id and one
    // too large for 32 bits.
    const Case cases[] = {
        { R"([{"id": 1, "fireAt": 1800000060, "title": "Hungry", "message": "Feed me"}])",
            { { 1, 1'800'000'060, "Hungry", "Feed me", false } }, 0 },
        { R"([{"id": 2}])", { { 2, 0, "", "", false } }, 0 },
        { R"([{"id": 3, "fireAt": "soon", "title": 7, "message": null, "handedOver": "yes"}])", { { 3, 0, "", "", false } }, 0 },
        { R"([{"id": 4, "handedOver": true}, 5, "text", null, [1], {"title": "no id"}, {"id": 1.5}, {"id": 99999999999}])",
            { { 4, 0, "", "", true } }, 7 },
    };
    const std::string file = (_folder / "notifications.json").string();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        std::ofstream(file, std::ios::trunc) << test.file;
        // Created before the service so that it catches warnings logged while loading, and anew in
        // each pass so that counts do not add up across cases.
        LogCapture log;
        LocalNotificationService service(file, std::make_unique<RecordingNotifier>());
        // Stops here on a wrong size, as the loop below indexes both lists by the expected count.
        ASSERT_EQ(service.Pending().size(), test.expected.size());
        for (std::size_t i = 0; i < test.expected.size(); ++i) {
            const auto& entry = service.Pending()[i];
            const auto& expected = test.expected[i];
            EXPECT_EQ(entry.id, expected.id);
            EXPECT_EQ(entry.fireAtUnixSeconds, expected.fireAtUnixSeconds);
            EXPECT_EQ(entry.title, expected.title);
            EXPECT_EQ(entry.message, expected.message);
            EXPECT_EQ(entry.handedOver, expected.handedOver);
        }
        EXPECT_EQ(log.Count(LogLevel::Warning), test.warnings);
    }
}

// A file written before reminders were handed over holds none that a timer was armed for: the game
// shows them, and a timer (one outliving an earlier handover) finds nothing to show.
TEST_F(LocalServicesTest, AReminderOfAnOlderScheduleFileIsTheGamesToShow)
{
    const std::string file = (_folder / "notifications.json").string();
    std::ofstream(file) << R"([{"id": 7, "fireAt": 1800000000, "title": "Sleepy", "message": "Lights out"}])";
    auto timerNotifier = std::make_unique<RecordingNotifier>();
    RecordingNotifier& timerShown = *timerNotifier;
    LocalNotificationService timer(file, std::move(timerNotifier));
    // The entry has no handedOver field and so loads as false, which makes the timer's request
    // return false. The entry must also stay in the file, because the game's service reads it
    // next.
    EXPECT_FALSE(timer.ShowPending(7));
    EXPECT_TRUE(timerShown.shown.empty());

    auto notifier = std::make_unique<RecordingNotifier>();
    RecordingNotifier& shown = *notifier;
    LocalNotificationService game(file, std::move(notifier));
    // The reminder's time equals the clock's exactly, so this also checks that a reminder is due
    // at its very second, not one later.
    game.ShowDue();
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(shown.shown[0].message, "Lights out");
    EXPECT_TRUE(LocalNotificationService(file).Pending().empty());
}

TEST_F(LocalServicesTest, UnlockedAchievementsAreKept)
{
    std::string file = (_folder / "achievements.json").string();
    {
        LocalAchievementService service(file);
        service.Unlock("level_reached_5");
        // Unlocking the same achievement twice must be harmless and still leave a file that loads.
        service.Unlock("level_reached_5");
    }
    LocalAchievementService reopened(file);
    EXPECT_TRUE(reopened.IsUnlocked("level_reached_5"));
    EXPECT_FALSE(reopened.IsUnlocked("level_reached_10"));
}
