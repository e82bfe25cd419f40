/*
 * Drives the news manager with a fake news library and a fake analytics SDK in place of the real
 * ones, both installed before the analytics are initialised. Control runs two ways. A test calls
 * the manager or steps the runtime and then reads what reached the fakes, or it invokes the
 * callbacks the manager registered, as the library would when a creative opens or closes. The
 * manager is reached through its shared instance, so the fakes have to be in place before a test
 * touches it.
 */
#include "ServicesTestEnvironment.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/NewsLibrary.h"
#include "engine/platform/Platform.h"
#include "services/news/VantryNewsClient.h"
#include "services/news/VantryNewsManager.h"
#include "services/vantry/VantryAnalytics.h"

namespace {

using Vantry::VantryNewsManager;

// A news library for tests: records its calls; the test plays its callbacks.
class FakeNewsLibrary final : public engine::NewsLibrary {
public:
    // Entries stand in call order with their arguments folded into the text, so one vector
    // comparison checks calls, order and arguments. Overrides with fixed answers leave no entry.
    std::vector<std::string> calls;
    std::optional<std::string> campaign;
    Callbacks callbacks;

    void StartSession(const std::string& platform, bool gdpr) override
    {
        calls.push_back("startSession:" + platform + (gdpr ? ":gdpr" : ""));
    }
    // Empty until a test assigns it, which stands for a launch without a campaign.
    std::optional<std::string> IntentCampaign() override { return campaign; }
    void OnNewIntent(const std::string& id) override { calls.push_back("onNewIntent:" + id); }
    void RegisterCallbacks(Callbacks given) override { callbacks = std::move(given); }
    void SetDebugLoggingEnabled(bool) override { }
    void ShowCreative(bool) override { calls.emplace_back("showCreative"); }
    bool ShowPushCampaign() override { return false; }
    std::string GetSupportResponseContent(int) override { return {}; }
    int GetSupportResponseId() override { return 0; }
    void AcknowledgeSupportResponse(int) override { }
    bool HasPendingCreative(bool) override { return false; }
    bool HasPushCampaign() override { return false; }
    int AvailableCampaignCount() override { return 0; }
    std::string GetNativeCreative() override { return {}; }
    void HitNativeCreative(int) override { }
    void DismissedNativeCreative(int) override { }
    std::string GetSupportIdentifier() override { return "support-1"; }
    void ShowMoreGames() override { calls.emplace_back("showMoreGames"); }
    void ResetCreativeViews() override { }
};

class NewsTest : public ServicesTestEnvironment {
protected:
    void SetUp() override
    {
        ServicesTestEnvironment::SetUp();
        auto library = std::make_unique<FakeNewsLibrary>();
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards. The
        // fixture only borrows the fake.
        _library = library.get();
        engine::NewsLibrary::Use(std::move(library));
        auto sdk = std::make_unique<engine::FakeAnalyticsSdk>();
        _events = sdk.get();
        engine::AnalyticsSdk::Use(std::move(sdk));
        Vantry::VantryAnalytics::Instance().InitializeAnalytics();
    }
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : _events->events)
            names.push_back(event.name);
        return names;
    }
    FakeNewsLibrary* _library = nullptr;
    engine::FakeAnalyticsSdk* _events = nullptr;
};

TEST_F(NewsTest, CountsLaunches)
{
    engine::Platform::Prefs().SetInt("VantryNewsLaunches", 4);
    // The stored 4 becomes 5 for this launch, and the next check shows the new count is also
    // written back to the preferences.
    EXPECT_EQ(VantryNewsManager::Instance().NumLaunches(), 5);
    EXPECT_EQ(engine::Platform::Prefs().GetInt("VantryNewsLaunches"), 5);
}

TEST_F(NewsTest, TheSessionStartsInDataProtectionModeWhenTrackingIsRefusedAndAgainOnResume)
{
    VantryNewsManager& news = VantryNewsManager::Instance();
    runtime().ApplicationPause(true);
    runtime().ApplicationPause(false);
    // Pausing and resuming before StartSession must not reach the library.
    EXPECT_TRUE(_library->calls.empty());
    news.StartSession(false);
    EXPECT_EQ(_library->calls, std::vector<std::string> { "startSession:google:gdpr" });
    // The creative is asked for after the authored delay, and counted whether or not one shows.
    for (int i = 0; i < 20 * 6; ++i)
        Frame(0.05f);
    // The loop runs 20 * 6 = 120 frames of 0.05 s, six seconds in all. The fake never reports a
    // creative as shown, so the event comes from the request alone.
    EXPECT_EQ(_library->calls.back(), "showCreative");
    EXPECT_EQ(EventNames(), std::vector<std::string> { "nn_creative_shown" });
    // A launch campaign is passed once on the first resume, and again only when it changes.
    _library->campaign = "A";
    runtime().ApplicationPause(true);
    runtime().ApplicationPause(false);
    runtime().ApplicationPause(false);
    _library->campaign = "B";
    runtime().ApplicationPause(false);
    // "A" is present on two resumes and "B" on one, yet each is passed once. Counting single
    // entries leaves room for other calls that a resume may record.
    EXPECT_EQ(std::count(_library->calls.begin(), _library->calls.end(), "onNewIntent:A"), 1);
    EXPECT_EQ(std::count(_library->calls.begin(), _library->calls.end(), "onNewIntent:B"), 1);
}

TEST_F(NewsTest, ACreativeThatAskedForQuietRestoresItOnDismiss)
{
    VantryNewsManager& news = VantryNewsManager::Instance();
    news.StartSession(true);
    std::vector<std::string> seen;
    VantryNewsManager::VantryEventCreativeOpened() += [&seen](bool mute) { seen.push_back(mute ? "opened:mute" : "opened"); };
    VantryNewsManager::VantryEventCreativeClosed() += [&seen](bool restore) { seen.push_back(restore ? "closed:restore" : "closed"); };
    _library->callbacks.willShowCreative(true);
    _library->callbacks.didDismissCreative(false);
    _library->callbacks.willShowCreative(false);
    _library->callbacks.didDismissCreative(true);
    // The closing value follows the opening one and not the argument of didDismissCreative: opened
    // with true gives "closed:restore", opened with false gives "closed".
    EXPECT_EQ(seen, (std::vector<std::string> { "opened:mute", "closed:restore", "opened", "closed" }));
    // The argument of didDismissCreative decides the click: false sends the dismissed event alone,
    // true sends it followed by the clicked event.
    EXPECT_EQ(EventNames(), (std::vector<std::string> { "nn_creative_dismissed", "nn_creative_dismissed", "nn_creative_clicked" }));
}

TEST_F(NewsTest, OnATelevisionNothingHappens)
{
    VantryNewsManager& news = VantryNewsManager::Instance();
    news.SetIsTV(true);
    news.StartSession(true);
    news.ShowMoreGames();
    news.ShowCreative();
    EXPECT_TRUE(_library->calls.empty());
    EXPECT_TRUE(_events->events.empty());
    EXPECT_EQ(news.GetSupportID(), "");
    // The flag is read on each call, so clearing it lets the same instance reach the library and
    // the analytics again.
    news.SetIsTV(false);
    news.ShowMoreGames();
    EXPECT_EQ(_library->calls.back(), "showMoreGames");
    EXPECT_EQ(EventNames().back(), "nn_more_games");
    EXPECT_EQ(news.GetSupportID(), "support-1");
}

} // namespace
