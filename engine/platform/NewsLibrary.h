#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The publisher's news library as its client binding calls it: a session (with a data-protection
// mode), full-screen creatives, push campaigns and the more-games page, and four callbacks that it
// delivers on the frame loop.
class NewsLibrary {
public:
    struct Callbacks {
        std::function<void(bool shouldMuteAudio)> willShowCreative;
        std::function<void(bool positiveActionTaken)> didDismissCreative;
        std::function<void()> willShowMoreGames;
        std::function<void()> didDismissMoreGames;
    };

    virtual ~NewsLibrary() = default;
    virtual void StartSession(const std::string& platform, bool gdpr) = 0;
    // The campaign the game was opened from (a notification's "notification_campaign_id"), if any.
    virtual std::optional<std::string> IntentCampaign() = 0;
    virtual void OnNewIntent(const std::string& campaignId) = 0;
    virtual void RegisterCallbacks(Callbacks callbacks) = 0;
    virtual void SetDebugLoggingEnabled(bool enabled) = 0;
    virtual void ShowCreative(bool explicitRequest) = 0;
    virtual bool ShowPushCampaign() = 0;
    virtual std::string GetSupportResponseContent(int id) = 0;
    virtual int GetSupportResponseId() = 0;
    virtual void AcknowledgeSupportResponse(int id) = 0;
    virtual bool HasPendingCreative(bool explicitRequest) = 0;
    virtual bool HasPushCampaign() = 0;
    virtual int AvailableCampaignCount() = 0;
    virtual std::string GetNativeCreative() = 0;
    virtual void HitNativeCreative(int creativeId) = 0;
    virtual void DismissedNativeCreative(int creativeId) = 0;
    virtual std::string GetSupportIdentifier() = 0;
    virtual void ShowMoreGames() = 0;
    virtual void ResetCreativeViews() = 0;

    // The current run's library: none on a desktop (no creative ever shows) unless replaced.
    static NewsLibrary& Current();
    static void Use(std::unique_ptr<NewsLibrary> library);
};

class NullNewsLibrary final : public NewsLibrary {
public:
    void StartSession(const std::string&, bool) override { }
    std::optional<std::string> IntentCampaign() override { return std::nullopt; }
    void OnNewIntent(const std::string&) override { }
    void RegisterCallbacks(Callbacks) override { }
    void SetDebugLoggingEnabled(bool) override { }
    void ShowCreative(bool) override { }
    bool ShowPushCampaign() override { return false; }
    std::string GetSupportResponseContent(int) override { return {}; }
    int GetSupportResponseId() override { return -1; }
    void AcknowledgeSupportResponse(int) override { }
    bool HasPendingCreative(bool) override { return false; }
    bool HasPushCampaign() override { return false; }
    int AvailableCampaignCount() override { return 0; }
    std::string GetNativeCreative() override { return {}; }
    void HitNativeCreative(int) override { }
    void DismissedNativeCreative(int) override { }
    std::string GetSupportIdentifier() override { return {}; }
    void ShowMoreGames() override { }
    void ResetCreativeViews() override { }
};

} // namespace engine
