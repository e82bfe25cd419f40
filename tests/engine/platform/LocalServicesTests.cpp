#include "engine/core/Services.h"
#include "engine/platform/AchievementService.h"
#include "engine/platform/NotificationService.h"
#include "tests/support/TestRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace engine;
using namespace std::chrono_literals;

class LocalServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder = std::filesystem::temp_directory_path() / ("zofzof-services-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(_folder);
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
        LocalNotificationService service(file, std::make_unique<RecordingNotifier>());
        service.Schedule({ .id = 1, .delay = 60s, .title = "first" });
        service.Schedule({ .id = 10000, .delay = 36h, .title = "inactive" });
        service.Schedule({ .id = 1, .delay = 120s, .title = "first again" });
    }
    auto notifier = std::make_unique<RecordingNotifier>();
    RecordingNotifier& shown = *notifier;
    LocalNotificationService reopened(file, std::move(notifier));
    ASSERT_EQ(reopened.Pending().size(), 2u);
    EXPECT_EQ(reopened.Pending()[1].title, "first again");
    EXPECT_EQ(reopened.Pending()[1].fireAtUnixSeconds, 1'800'000'120);

    _clock->Advance(121s);
    reopened.ShowDue();
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(shown.shown[0].title, "first again");
    ASSERT_EQ(reopened.Pending().size(), 1u);
    EXPECT_EQ(reopened.Pending()[0].id, 10000);
    reopened.CancelAll();
    EXPECT_TRUE(LocalNotificationService(file).Pending().empty());
}

TEST_F(LocalServicesTest, AnUnreadableScheduleStartsEmpty)
{
    std::string file = (_folder / "notifications.json").string();
    std::ofstream(file) << "{ broken";
    LocalNotificationService service(file);
    EXPECT_TRUE(service.Pending().empty());
}

TEST_F(LocalServicesTest, UnlockedAchievementsAreKept)
{
    std::string file = (_folder / "achievements.json").string();
    {
        LocalAchievementService service(file);
        service.Unlock("level_reached_5");
        service.Unlock("level_reached_5");
    }
    LocalAchievementService reopened(file);
    EXPECT_TRUE(reopened.IsUnlocked("level_reached_5"));
    EXPECT_FALSE(reopened.IsUnlocked("level_reached_10"));
}
