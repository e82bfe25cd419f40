/*
 * Passes the game's news calls on to the engine's news library and turns the library's callbacks
 * into events. StartSession registers four static functions with the library; when one is called,
 * it raises the matching event in the shared State, where listeners subscribe through the
 * accessors. The same State remembers whether the session has started and which campaign intent
 * was seen last. The other calls go straight to the library and keep nothing here.
 */
#include "services/news/VantryNewsClient.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/NewsLibrary.h"

#include <optional>

namespace {

// The client has static methods only, so its events and session memory live here, reached through
// Current.
struct State {
    engine::Event<bool> willShowCreative;
    engine::Event<bool> didDismissCreative;
    engine::Event<> willShowMoreGames;
    engine::Event<> didDismissMoreGames;
    bool _initialized = false;
    // Empty until a later StartSession call finds a campaign; the first call does not record one.
    std::optional<std::string> _campaignFromLastIntent;
};

State& Current()
{
    static engine::RunLocal<State> state;
    return *state;
}

engine::NewsLibrary& Library() { return engine::NewsLibrary::Current(); }

} // namespace

// The accessors return references so that += and -= on the result change the shared event itself.
engine::Event<bool>& VantryNewsClient::OnWillShowCreative() { return Current().willShowCreative; }
engine::Event<bool>& VantryNewsClient::OnDidDismissCreative() { return Current().didDismissCreative; }
engine::Event<>& VantryNewsClient::OnWillShowMoreGames() { return Current().willShowMoreGames; }
engine::Event<>& VantryNewsClient::OnDidDismissMoreGames() { return Current().didDismissMoreGames; }

void VantryNewsClient::StartSession(const std::string& platform, bool gdpr)
{
    State& state = Current();
    if (!state._initialized) {
        Library().StartSession(platform, gdpr);
        state._initialized = true;
    } else {
        std::optional<std::string> campaign = Library().IntentCampaign();
        // Only a change is passed on. If successive later calls read none, A, A, none, A, then
        // OnNewIntent runs for the second and the last: the repeated A is dropped, and the none
        // clears the memory so that A counts as new again.
        if (campaign != state._campaignFromLastIntent) {
            state._campaignFromLastIntent = campaign;
            if (campaign)
                Library().OnNewIntent(*campaign);
        }
    }
    // Runs on each call, the first included, after the session work above. The functions are
    // static, so the library needs no object to call back to.
    Library().RegisterCallbacks({ &InternalWillShowCreativeCallback, &InternalDidDismissCreativeCallback,
        &InternalWillShowMoreGamesCallback, &InternalDidDismissMoreGamesCallback });
}

void VantryNewsClient::SetDebugLoggingEnabled(bool enabled) { Library().SetDebugLoggingEnabled(enabled); }
void VantryNewsClient::ShowCreative(bool explicitRequest) { Library().ShowCreative(explicitRequest); }
bool VantryNewsClient::ShowPushCampaign()
{
    bool shown = Library().ShowPushCampaign();
    engine::Log::Info(std::string("[VantryNews] Tried showing pushed campaign - ") + (shown ? "YES" : "NO"));
    return shown;
}
std::string VantryNewsClient::GetSupportResponseContent(int id) { return Library().GetSupportResponseContent(id); }
int VantryNewsClient::GetSupportResponseId() { return Library().GetSupportResponseId(); }
void VantryNewsClient::AcknowledgeSupportResponse(int id) { Library().AcknowledgeSupportResponse(id); }
bool VantryNewsClient::HasPendingCreative(bool explicitRequest) { return Library().HasPendingCreative(explicitRequest); }
bool VantryNewsClient::HasPushCampaign() { return Library().HasPushCampaign(); }
int VantryNewsClient::AvailableCampaignCount() { return Library().AvailableCampaignCount(); }
std::string VantryNewsClient::GetNativeCreative() { return Library().GetNativeCreative(); }
void VantryNewsClient::HitNativeCreative(int creativeId) { Library().HitNativeCreative(creativeId); }
void VantryNewsClient::DismissedNativeCreative(int creativeId) { Library().DismissedNativeCreative(creativeId); }
std::string VantryNewsClient::GetSupportIdentifier() { return Library().GetSupportIdentifier(); }
void VantryNewsClient::ShowMoreGames() { Library().ShowMoreGames(); }
void VantryNewsClient::ResetCreativeViews() { Library().ResetCreativeViews(); }

void VantryNewsClient::InternalWillShowCreativeCallback(bool shouldMuteAudio) { OnWillShowCreative().Raise(shouldMuteAudio); }
void VantryNewsClient::InternalDidDismissCreativeCallback(bool positiveActionTaken) { OnDidDismissCreative().Raise(positiveActionTaken); }
void VantryNewsClient::InternalWillShowMoreGamesCallback() { OnWillShowMoreGames().Raise(); }
void VantryNewsClient::InternalDidDismissMoreGamesCallback() { OnDidDismissMoreGames().Raise(); }
