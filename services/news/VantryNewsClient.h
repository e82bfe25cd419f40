#pragma once

#include "engine/core/Event.h"

#include <string>

// The game-side binding of the publisher's news library: static calls, and the library's four
// callbacks relayed as events.
class VantryNewsClient {
public:
    static engine::Event<bool>& OnWillShowCreative();
    static engine::Event<bool>& OnDidDismissCreative();
    static engine::Event<>& OnWillShowMoreGames();
    static engine::Event<>& OnDidDismissMoreGames();

    // The first call starts the library's session; later ones pass on a campaign intent that changed.
    static void StartSession(const std::string& platform, bool gdpr);
    static void SetDebugLoggingEnabled(bool enabled);
    static void ShowCreative(bool explicitRequest = false);
    static bool ShowPushCampaign();
    static std::string GetSupportResponseContent(int id);
    static int GetSupportResponseId();
    static void AcknowledgeSupportResponse(int id);
    static bool HasPendingCreative(bool explicitRequest = false);
    static bool HasPushCampaign();
    static int AvailableCampaignCount();
    static std::string GetNativeCreative();
    static void HitNativeCreative(int creativeId);
    static void DismissedNativeCreative(int creativeId);
    static std::string GetSupportIdentifier();
    static void ShowMoreGames();
    static void ResetCreativeViews();

    static void InternalWillShowCreativeCallback(bool shouldMuteAudio);
    static void InternalDidDismissCreativeCallback(bool positiveActionTaken);
    static void InternalWillShowMoreGamesCallback();
    static void InternalDidDismissMoreGamesCallback();
};
