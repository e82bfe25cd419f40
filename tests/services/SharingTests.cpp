/*
 * Checks when a share counts, what it pays and how the desktop sheet stores the photo. The
 * manager's tests put a recording sheet and a fake analytics SDK in place, then move time by
 * frames of chosen length. A share runs from BeginShare through a first frame that opens the sheet
 * and further frames of waiting to CompleteShare, which decides the result and calls back. The
 * reward cooldown is kept in the player data, so tests read it there. The desktop sheet's tests
 * need no runtime: they copy real files in a temporary folder named by XDG_PICTURES_DIR.
 */
#include "ServicesTestEnvironment.h"
#include "data/progression/GoalManager.h"
#include "engine/input/ShareSheet.h"
#include "engine/platform/AnalyticsSdk.h"
#include "services/analytics/GameAnalyticsManager.h"
#include "services/sharing/SharingManager.h"
#include "services/vantry/VantryAnalytics.h"

#include <fstream>
#include <random>

namespace {

// Joins file, subject and text with "|" so that one string comparison checks all three. The test
// sets `kept` to choose what the sheet reports about the photo.
class RecordingShareSheet final : public engine::input::ShareSheet {
public:
    void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text) override
    {
        shares.push_back(file.string() + "|" + subject + "|" + text);
    }
    bool LastFileKept() const override { return kept; }
    std::vector<std::string> shares;
    bool kept = true;
};

// Sharing on the runtime's clock (each frame a fixed step of unscaled time).
class SharingTest : public ServicesTestEnvironment {
protected:
    void SetUp() override
    {
        ServicesTestEnvironment::SetUp();
        auto sheet = std::make_unique<RecordingShareSheet>();
        _sheet = sheet.get();
        engine::input::ShareSheet::Use(std::move(sheet));
        auto sdk = std::make_unique<engine::FakeAnalyticsSdk>();
        _events = sdk.get();
        engine::AnalyticsSdk::Use(std::move(sdk));
        PlayerData::Data();
        // Clears the current analytics instance first, so that the GameAnalyticsManager component
        // added next does not meet an earlier one.
        AnalyticsManager::SetInstance(nullptr);
        engine::GameObject::Create("Analytics").AddComponent<GameAnalyticsManager>();
        Vantry::VantryAnalytics::Instance().InitializeAnalytics();
        _manager = &engine::GameObject::Create("Sharing").AddComponent<SharingManager>();
    }
    // Runs one whole share lasting `seconds` and returns what its callback received, or an empty
    // optional if it was never called. `seconds` must be at least 0.25, the length of the first
    // frame. For 5.1 the first frame leaves 4.85, nineteen more quarter frames leave 0.1, and a
    // last short frame uses that up.
    std::optional<bool> Share(SharingManager::Reward reward, double seconds)
    {
        std::optional<bool> answer;
        _manager->BeginShare("Look at my Zof!", nullptr, "/tmp/share.png", reward, [&answer](bool success) { answer = success; });
        // The share is not ready until a frame has run, since the sheet opens on the runtime's
        // step and not inside BeginShare.
        EXPECT_FALSE(_manager->IsReadyToComplete());
        // Quarter seconds add up exactly, so 5.0 s is 5.0 s.
        Frame(0.25f);
        EXPECT_TRUE(_manager->IsReadyToComplete());
        // The sheet opened in the share's first step, before that frame.
        double remaining = seconds - 0.25;
        for (; remaining >= 0.25; remaining -= 0.25)
            Frame(0.25f);
        // Skips a leftover that is zero or mere rounding: for 5.0 it is exactly 0, and no extra
        // frame may run there.
        if (remaining > 1e-9)
            Frame(static_cast<float>(remaining));
        // The callback runs inside this call, so the local it captures by reference is still alive
        // and already set when it is returned.
        _manager->CompleteShare();
        return answer;
    }
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : _events->events)
            names.push_back(event.name);
        return names;
    }

    RecordingShareSheet* _sheet = nullptr;
    engine::FakeAnalyticsSdk* _events = nullptr;
    SharingManager* _manager = nullptr;
};

TEST_F(SharingTest, AShareCountsOnlyAfterMoreThanFiveSeconds)
{
    int goal = GoalManager::GetGoalValue(GoalType::Social_Photos_Shared);
    // Exactly 5.0 s is refused, so the limit is strict. The refusal sends no event, starts no
    // cooldown and leaves the goal as it was.
    EXPECT_EQ(Share(SharingManager::Reward::Stars, 5.0), false);
    EXPECT_TRUE(_events->events.empty());
    EXPECT_TRUE(PlayerData::Data().IsRewardShareReady());
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Social_Photos_Shared), goal);
    // The test gave only the text and the path; the manager adds the subject. The sheet opened
    // although the share did not count.
    EXPECT_EQ(_sheet->shares.front(), "/tmp/share.png|Zof Zof!|Look at my Zof!");

    // This share can still be paid because the refused one left the cooldown unstarted.
    EXPECT_EQ(Share(SharingManager::Reward::Stars, 5.1), true);
    EXPECT_EQ(EventNames(), std::vector<std::string> { "photo_shared_for_reward" });
    EXPECT_EQ(_events->events[0].parameters, (engine::AnalyticsSdk::Parameters { { "reward", "Stars" } }));
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Social_Photos_Shared), goal + 1);
    EXPECT_FALSE(PlayerData::Data().IsRewardShareReady());
    // A second completion has no share and no callback: it fails silently.
    _manager->CompleteShare();
    EXPECT_EQ(GoalManager::GetGoalValue(GoalType::Social_Photos_Shared), goal + 1);
}

TEST_F(SharingTest, ThePlainShareCountsWithoutTheCooldown)
{
    // With no reward asked for, the share counts and sends its own event, but the rewarded share
    // stays available.
    EXPECT_EQ(Share(SharingManager::Reward::None, 6), true);
    EXPECT_EQ(EventNames(), std::vector<std::string> { "photo_shared_for_nothing" });
    EXPECT_TRUE(PlayerData::Data().IsRewardShareReady());
}

TEST_F(SharingTest, TheRewardCooldownLastsSixHoursAcrossARestart)
{
    ASSERT_EQ(Share(SharingManager::Reward::Gift, 6), true);
    // Saving and unloading makes the next Data() call read the save again, which shows that the
    // cooldown's start is stored and not just held in memory.
    PlayerData::Save();
    PlayerData::Unload();
    TestRun::Current().clock().Advance(std::chrono::hours(5) + std::chrono::minutes(59));
    EXPECT_FALSE(PlayerData::Data().IsRewardShareReady());
    PlayerData::Unload();
    // 5 h 59 min was too early; this minute completes the six hours, and the reward is ready at
    // that point.
    TestRun::Current().clock().Advance(std::chrono::minutes(1));
    EXPECT_TRUE(PlayerData::Data().IsRewardShareReady());
}

TEST_F(SharingTest, ANewShareReplacesTheOldWithoutAnsweringIt)
{
    std::vector<std::string> answers;
    _manager->BeginShare(
        "first", nullptr, "/tmp/a.png", SharingManager::Reward::Gift, [&](bool ok) { answers.push_back(ok ? "first:ok" : "first:no"); });
    // The first share gets half a second before it is replaced. The second then runs 60 frames of
    // 0.1 s, about six seconds, enough to count on its own.
    Frame(0.5f);
    _manager->BeginShare(
        "second", nullptr, "/tmp/b.png", SharingManager::Reward::None, [&](bool ok) { answers.push_back(ok ? "second:ok" : "second:no"); });
    for (int i = 0; i < 60; ++i)
        Frame(0.1f);
    _manager->CompleteShare();
    // The replaced share's callback is dropped and not called with false, so a caller must not
    // wait for an answer to each BeginShare.
    EXPECT_EQ(answers, std::vector<std::string> { "second:ok" });
    EXPECT_EQ(EventNames(), std::vector<std::string> { "photo_shared_for_nothing" });
}

// Two photos offered the rewarded share inside one cooldown: each completion decides its own share,
// and only the first rewarded share pays, whichever panel completes.
TEST_F(SharingTest, EachCompletionDecidesItsOwnShareAndOneCooldownPaysOnce)
{
    std::vector<std::string> answers;
    // The name is captured by value because the handler is called long after this lambda has
    // returned; `answers` outlives the handlers and can be a reference.
    auto record = [&answers](std::string name) {
        return SharingManager::ShareCallbackHandler([&answers, name](bool ok) { answers.push_back(name + (ok ? ":ok" : ":no")); });
    };
    const std::uint64_t first = _manager->BeginShare("a", nullptr, "/tmp/a.png", SharingManager::Reward::Gift, record("first"));
    const std::uint64_t second = _manager->BeginShare("b", nullptr, "/tmp/b.png", SharingManager::Reward::Stars, record("second"));
    EXPECT_NE(first, second);
    // 24 frames of 0.25 s make 6 s, past the five-second limit.
    for (int i = 0; i < 24; ++i)
        Frame(0.25f);
    EXPECT_FALSE(_manager->CompleteShare(first)) << "the replaced share is not completed by its panel";
    EXPECT_TRUE(answers.empty());
    // The refused attempt with the old id left the second share untouched, so it can still
    // complete here.
    EXPECT_TRUE(_manager->CompleteShare(second));
    EXPECT_EQ(answers, std::vector<std::string> { "second:ok" });
    EXPECT_FALSE(PlayerData::Data().IsRewardShareReady());
    EXPECT_FALSE(_manager->CompleteShare(second)) << "a share completes once";

    // A panel that offered the reward before the cooldown began asks again: no second reward.
    const std::uint64_t third = _manager->BeginShare("c", nullptr, "/tmp/c.png", SharingManager::Reward::Gift, record("third"));
    for (int i = 0; i < 24; ++i)
        Frame(0.25f);
    // The return value and the callback say different things: true means that this share was
    // completed, while the callback gets false because the cooldown is running and nothing is
    // paid. The event list therefore stays at one entry.
    EXPECT_TRUE(_manager->CompleteShare(third));
    EXPECT_EQ(answers, (std::vector<std::string> { "second:ok", "third:no" }));
    EXPECT_EQ(EventNames(), std::vector<std::string> { "photo_shared_for_reward" });
}

// A sheet that could not keep the photo says so for the share under way, which still counts and pays.
TEST_F(SharingTest, ASharesPhotoNotKeptIsToldForThatShareAndTheShareStillCounts)
{
    for (bool kept : { true, false }) {
        // Set before the frame that opens the sheet, so the answer is already there when the
        // manager looks. Asking for no reward keeps the cooldown out of both rounds.
        _sheet->kept = kept;
        std::optional<bool> answer;
        const std::uint64_t id = _manager->BeginShare(
            "Look", nullptr, "/tmp/share.png", SharingManager::Reward::None, [&answer](bool success) { answer = success; });
        Frame(0.25f);
        EXPECT_EQ(_manager->PhotoKept(id), kept);
        // An id that is not the share under way gets true, so a failure is reported only to the
        // share it belongs to.
        EXPECT_TRUE(_manager->PhotoKept(id + 1)) << "another share's word is not this one's";
        for (int i = 0; i < 24; ++i)
            Frame(0.25f);
        ASSERT_TRUE(_manager->CompleteShare(id));
        EXPECT_EQ(answer, std::optional<bool>(true)) << (kept ? "kept" : "not kept");
    }
}

TEST(DesktopShareSheetTest, CopiesThePhotoIntoThePicturesFolderWithoutReplacingAnother)
{
    // The random suffix keeps runs at the same time from sharing a folder.
    auto folder = std::filesystem::temp_directory_path() / ("zofzof-share-" + std::to_string(std::random_device {}()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "share.png", std::ios::binary) << "png";
    const char* saved = std::getenv("XDG_PICTURES_DIR");
    // The value is copied because setenv may invalidate the pointer getenv returned. Afterwards
    // `saved` only tells whether the variable was set at all.
    std::string previous = saved ? saved : "";
    ::setenv("XDG_PICTURES_DIR", (folder / "pictures").c_str(), 1);
    engine::input::DesktopShareSheet sheet;
    sheet.Share(folder / "share.png", "Zof Zof!", "text");
    std::filesystem::path first = sheet.LastCopy();
    sheet.Share(folder / "share.png", "Zof Zof!", "text");
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(sheet.LastCopy()));
    // Sharing the same file twice gives two names, so the earlier copy is not overwritten.
    EXPECT_NE(first, sheet.LastCopy());
    // Only the outer folder was made by the test; the sheet creates the pictures folder and the
    // one inside it.
    EXPECT_EQ(first.parent_path(), folder / "pictures" / "Zof Zof");
    // A variable that was unset must be removed again, since an empty value is not the same as
    // none for code that reads it later.
    if (saved)
        ::setenv("XDG_PICTURES_DIR", previous.c_str(), 1);
    else
        ::unsetenv("XDG_PICTURES_DIR");
    std::filesystem::remove_all(folder);
}

// A pictures folder that cannot be made (a file stands where it would go): no copy, and the sheet
// says the photo was not kept.
TEST(DesktopShareSheetTest, APhotoThatCannotBeCopiedIsNotKept)
{
    auto folder = std::filesystem::temp_directory_path() / ("zofzof-share-" + std::to_string(std::random_device {}()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "share.png", std::ios::binary) << "png";
    // A plain file with the folder's name makes creating a directory there fail, whatever rights
    // the user has.
    std::ofstream(folder / "pictures") << "a file, not a folder";
    const char* saved = std::getenv("XDG_PICTURES_DIR");
    std::string previous = saved ? saved : "";
    ::setenv("XDG_PICTURES_DIR", (folder / "pictures").c_str(), 1);
    engine::input::DesktopShareSheet sheet;
    sheet.Share(folder / "share.png", "Zof Zof!", "text");
    EXPECT_FALSE(sheet.LastFileKept());
    EXPECT_TRUE(sheet.LastCopy().empty());
    ::setenv("XDG_PICTURES_DIR", (folder / "good").c_str(), 1);
    // The same sheet object now succeeds: the variable is read for each share, and an earlier
    // failure does not stick to LastFileKept.
    sheet.Share(folder / "share.png", "Zof Zof!", "text");
    EXPECT_TRUE(sheet.LastFileKept());
    if (saved)
        ::setenv("XDG_PICTURES_DIR", previous.c_str(), 1);
    else
        ::unsetenv("XDG_PICTURES_DIR");
    std::filesystem::remove_all(folder);
}

} // namespace
