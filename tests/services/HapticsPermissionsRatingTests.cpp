/*
 * Tests three services that reach the device or the player: vibration, permission requests and the
 * rating prompt. The vibration and rating tests replace the outer end, a backend or a window and
 * URL opener, with one that records what arrives. The permission test lets the desktop's own
 * answers come in over frames. In the rating tests the window hands its two callbacks to the
 * fixture, and the test calls one of them in the player's place.
 */
#include "ServicesTestEnvironment.h"
#include "data/progression/GoalManager.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "foundation/platform/Vibrator.h"
#include "services/haptics/ControllerVibrator.h"
#include "services/permissions/VantryPermissionGranter.h"
#include "services/rating/RatingPrompt.h"
#include "services/settings/ServiceSettings.h"

namespace {

// Every message logged while it lives.
class LogCapture {
public:
    // The sink captures this object's address, so a LogCapture must stay where it was made and
    // must not be copied: a copy would also remove the same sink a second time.
    LogCapture()
        : _sink(engine::Log::AddSink([this](const engine::LogEntry& entry) { lines.emplace_back(entry.message); }))
    {
    }
    ~LogCapture() { engine::Log::RemoveSink(_sink); }
    // Compares whole messages, so part of a line is not found.
    bool Has(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // Has to be declared before _sink. Members are built in order of declaration, so the list
    // exists before the first message can arrive.
    std::vector<std::string> lines;

private:
    int _sink;
};

class RecordingVibrator final : public Vibration::AbstractVibrator {
public:
    // Keeps a reference to the caller's list, which must outlive every call made through this
    // backend.
    explicit RecordingVibrator(std::vector<std::string>& calls)
        : _calls(calls)
    {
    }
    void Feedback_Success() override { _calls.push_back("Feedback_Success"); }
    void Feedback_Warning() override { _calls.push_back("Feedback_Warning"); }
    void Feedback_Error() override { _calls.push_back("Feedback_Error"); }
    void Impact_Light() override { _calls.push_back("Impact_Light"); }
    void Impact_Medium() override { _calls.push_back("Impact_Medium"); }
    void Impact_Heavy() override { _calls.push_back("Impact_Heavy"); }
    void SelectionChange() override { _calls.push_back("SelectionChange"); }
    void Stop() override { _calls.push_back("Stop"); }

private:
    std::vector<std::string>& _calls;
};

// The tests compare complete lists, so a change to this order or a new call changes what they
// expect.
void PlayEveryFeedback()
{
    Vibrator::Feedback_Success();
    Vibrator::Feedback_Warning();
    Vibrator::Feedback_Error();
    Vibrator::Impact_Light();
    Vibrator::Impact_Medium();
    Vibrator::Impact_Heavy();
    Vibrator::SelectionChange();
    Vibrator::Stop();
}

TEST(VibratorTest, ForwardsToTheBackendOnlyWhileVibrationIsOn)
{
    std::vector<std::string> calls;
    Vibrator::SetBackend(std::make_unique<RecordingVibrator>(calls));
    PlayEveryFeedback();
    EXPECT_EQ(calls,
        (std::vector<std::string> { "Feedback_Success", "Feedback_Warning", "Feedback_Error", "Impact_Light", "Impact_Medium",
            "Impact_Heavy", "SelectionChange", "Stop" }));
    calls.clear();
    // Made before the switch is turned, because it holds only messages logged during its own life.
    LogCapture log;
    Vibrator::SetIsEnabled(false);
    EXPECT_TRUE(log.Has("Vibrator Enabled: False"));
    PlayEveryFeedback();
    // Only stopping what runs still gets through.
    EXPECT_EQ(calls, std::vector<std::string> { "Stop" });
}

TEST(VibratorTest, TheControllerBackendPlaysAPhonesDurations)
{
    std::vector<int> rumbles;
    int stops = 0;
    Vibrator::SetBackend(std::make_unique<Vibration::ControllerVibrator>([&](int ms) { rumbles.push_back(ms); }, [&] { ++stops; }));
    PlayEveryFeedback();
    // The durations follow PlayEveryFeedback: 100 ms each for success, warning and error, then 10,
    // 50 and 100 for the light, medium and heavy impacts, and 10 for the selection. Stop adds no
    // duration, as it goes to the second callback.
    EXPECT_EQ(rumbles, (std::vector<int> { 100, 100, 100, 10, 50, 100, 10 }));
    EXPECT_EQ(stops, 1);
}

class PermissionGranterTest : public ServicesTestEnvironment { };

TEST_F(PermissionGranterTest, BindsOnceAndAnswersEveryRequestOnALaterFrame)
{
    std::vector<bool> answers;
    VantryPermissionGranter::PermissionRequestCallback() += [&answers](bool granted) { answers.push_back(granted); };
    using Permission = VantryPermissionGranter::VantryAndroidPermission;
    VantryPermissionGranter::GrantPermission(Permission::WRITE_EXTERNAL_STORAGE);
    VantryPermissionGranter::GrantPermission(Permission::USE_MICROPHONE);
    // No answer may arrive during the request itself, so a caller can still subscribe or finish
    // its own work after asking.
    EXPECT_TRUE(answers.empty());
    Frame();
    Frame();
    // Two requests share one binding.
    EXPECT_EQ(VantryPermissionGranter::BindCount(), 1);
    engine::GameObject* granter = engine::GameObject::Find(VantryPermissionGranter::OBJECT_NAME);
    ASSERT_NE(granter, nullptr);
    // Storage is granted on a desktop; the test's run has no capture device, so the microphone is not.
    EXPECT_EQ(answers, (std::vector<bool> { true, false }));
    // Passes the result texts in directly, and each is answered at once, without a frame. Only
    // PERMISSION_GRANTED counts as true; a text that is not known counts as a refusal.
    granter->GetComponent<VantryPermissionGranter>()->permissionRequestCallbackInternal(VantryPermissionGranter::PERMISSION_DENIED);
    granter->GetComponent<VantryPermissionGranter>()->permissionRequestCallbackInternal("something else");
    granter->GetComponent<VantryPermissionGranter>()->permissionRequestCallbackInternal(VantryPermissionGranter::PERMISSION_GRANTED);
    EXPECT_EQ(answers, (std::vector<bool> { true, false, false, false, true }));
}

class RatingPromptTest : public ServicesTestEnvironment {
protected:
    void SetUp() override
    {
        ServicesTestEnvironment::SetUp();
        auto opener = std::make_unique<engine::RecordingUrlOpener>();
        _opener = opener.get();
        engine::UrlOpener::Use(std::move(opener));
        *RatingPrompt::Window = [this](std::function<void()> rateNow, std::function<void()> decline) {
            ++_shown;
            // The callbacks are kept instead of called, so the window seems to stay open until the
            // test picks an answer.
            _rateNow = std::move(rateNow);
            _decline = std::move(decline);
            return true;
        };
    }
    void Played(int wins, double seconds)
    {
        PlayerData& player = PlayerData::Data();
        // Adds only what is missing, so the arguments are totals: with one win already counted,
        // Played(3, 900) adds two. The play time is brought to its total in the same way.
        player.AddGoalValue(GoalType::Games_Won, wins - GoalManager::GetGoalValue(GoalType::Games_Won));
        player.IncrementTotalPlayTime(seconds - player.TotalPlayTime());
    }

    engine::RecordingUrlOpener* _opener = nullptr;
    int _shown = 0;
    // Empty until the window has been shown once.
    std::function<void()> _rateNow, _decline;
};

struct RatingCase {
    int wins;
    double seconds;
    bool shows;
};

class RatingThresholdTest : public RatingPromptTest, public ::testing::WithParamInterface<RatingCase> { };

TEST_P(RatingThresholdTest, OpensOnceEnoughGamesAreWonAndTimePlayed)
{
    Played(GetParam().wins, GetParam().seconds);
    LogCapture log;
    RatingPrompt::TryShow();
    EXPECT_EQ(_shown, GetParam().shows ? 1 : 0);
    // The log line and the window have to agree, so a prompt that logs without opening fails as
    // well.
    EXPECT_EQ(log.Has("[RatingManager] Showing ratings popup"), GetParam().shows);
}

// Both conditions are needed, and both limits are inclusive: two wins are too few even after 7200
// seconds, three wins at 899 seconds come a second early, and three at 900 open the window.
INSTANTIATE_TEST_SUITE_P(Rating, RatingThresholdTest,
    ::testing::Values(RatingCase { 2, 7200, false }, RatingCase { 3, 899, false }, RatingCase { 3, 900, true }));

// Either answer ends the offers; agreeing opens the game's store page.
void Answer(bool rate, engine::RecordingUrlOpener& opener, int& shown, std::function<void()>& rateNow, std::function<void()>& decline)
{
    ServiceSettings settings;
    // The expected address is this prefix with the application id joined on directly, so the
    // prefix must end with its slash.
    settings.storePagePrefix = "https://store.test/app/";
    settings.applicationId = "com.brackle.zofzof";
    ServiceSettings::Set(settings);
    RatingPrompt::TryShow();
    // Leaves this helper if the window did not open. The callbacks would then be empty, and
    // calling an empty std::function throws.
    ASSERT_EQ(shown, 1);
    (rate ? rateNow : decline)();
    EXPECT_TRUE(PlayerData::Data().HasProgressFlag(ProgressFlag::App_Rated));
    EXPECT_EQ(opener.opened, rate ? std::vector<std::string> { "https://store.test/app/com.brackle.zofzof" } : std::vector<std::string> {});
    // Declining sets App_Rated just as rating does, so this second try must leave the count at 1
    // in both cases.
    RatingPrompt::TryShow();
    EXPECT_EQ(shown, 1);
}

TEST_F(RatingPromptTest, RatingNowOpensTheStorePageAndEndsTheOffers)
{
    // Five wins and 2000 seconds are well past both limits, so only the answer decides the
    // outcome.
    Played(5, 2000);
    Answer(true, *_opener, _shown, _rateNow, _decline);
}

TEST_F(RatingPromptTest, DecliningEndsTheOffersWithoutTheStore)
{
    Played(5, 2000);
    Answer(false, *_opener, _shown, _rateNow, _decline);
}

} // namespace
