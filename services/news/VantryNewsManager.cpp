/*
 * Drives the news client over the game's life. Awake counts the launch, OnEnable and OnDisable
 * attach and detach the creative handlers, and StartSession opens the session and schedules a
 * creative, which a resume repeats with the tracking answer kept from the last call. Shows and
 * dismissals come back through the client's events and are raised again as this class's static
 * ones, dismissals also going to analytics. With the television flag set, the session, creative
 * and more-games calls do nothing.
 */
#include "services/news/VantryNewsManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "services/news/VantryNewsClient.h"
#include "services/vantry/VantryAnalytics.h"

namespace Vantry {

namespace {

struct Events {
    engine::Event<bool> opened;
    engine::Event<bool> closed;
};

Events& Current()
{
    static engine::RunLocal<Events> events;
    return *events;
}

engine::Routine ShowCreativeLater(engine::Ref<VantryNewsManager> manager, double seconds)
{
    // Measured in real time: with a delay of 5 and a start at 12, the creative is asked for in the
    // first frame at or past 17. The manager may be gone by then, so its reference is tested after
    // the wait.
    double due = engine::Time::RealTimeSinceStart() + seconds;
    while (engine::Time::RealTimeSinceStart() < due)
        co_await engine::WaitFrame {};
    if (manager)
        manager->ShowCreative();
}

} // namespace

engine::Event<bool>& VantryNewsManager::VantryEventCreativeOpened() { return Current().opened; }
engine::Event<bool>& VantryNewsManager::VantryEventCreativeClosed() { return Current().closed; }

void VantryNewsManager::Fields(engine::FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("m_ShowCreatives", m_ShowCreatives);
    visitor.Field("m_ShowAfterSeconds", m_ShowAfterSeconds);
    visitor.Field("m_LaunchesKey", m_LaunchesKey);
}

void VantryNewsManager::Awake()
{
    VantrySingleton::Awake();
    // Only the accepted singleton counts; a duplicate would otherwise add a second launch.
    if (!IsValidSingleton())
        return;
    // A desktop is never a television; the flag stays settable.
    engine::Preferences& prefs = engine::Platform::Prefs();
    // A missing value reads as 0, so the first launch is number 1.
    m_NumLaunches = prefs.GetInt(m_LaunchesKey).value_or(0) + 1;
    prefs.SetInt(m_LaunchesKey, m_NumLaunches);
}

void VantryNewsManager::OnEnable()
{
    if (m_IsTV)
        return;
    VantryNewsClient::OnWillShowCreative() += engine::Handler<bool>(this, &VantryNewsManager::WillShowCreative);
    VantryNewsClient::OnDidDismissCreative() += engine::Handler<bool>(this, &VantryNewsManager::DidDismissCreative);
}

void VantryNewsManager::OnDisable()
{
    if (m_IsTV)
        return;
    VantryNewsClient::OnWillShowCreative() -= engine::Handler<bool>(this, &VantryNewsManager::WillShowCreative);
    VantryNewsClient::OnDidDismissCreative() -= engine::Handler<bool>(this, &VantryNewsManager::DidDismissCreative);
}

void VantryNewsManager::OnApplicationPause(bool paused)
{
    // A resume before the first StartSession does nothing, as no consent answer has been given
    // yet.
    if (!paused && m_IsInitialized)
        StartSession(m_IsTrackingAllowed);
}

void VantryNewsManager::StartSession(bool isTrackingAllowed)
{
    if (m_IsTV)
        return;
    m_IsTrackingAllowed = isTrackingAllowed;
    // The client's flag has the opposite sense: tracking allowed means gdpr is false.
    VantryNewsClient::StartSession("google", !isTrackingAllowed);
    m_IsInitialized = true;
    StartRoutine(ShowCreativeLater(engine::Ref<VantryNewsManager>(*this), m_ShowAfterSeconds));
}

void VantryNewsManager::ShowCreative()
{
    // Tested again when the delay ends, so a flag changed during the wait still counts.
    if (!m_ShowCreatives || m_IsTV)
        return;
    VantryNewsClient::ShowCreative();
    VantryAnalytics::Instance().SubmitVantryEvent("nn_creative_shown");
}

std::string VantryNewsManager::GetSupportID() { return m_IsTV ? std::string() : VantryNewsClient::GetSupportIdentifier(); }

void VantryNewsManager::ShowMoreGames()
{
    if (m_IsTV)
        return;
    VantryNewsClient::ShowMoreGames();
    VantryAnalytics::Instance().SubmitVantryEvent("nn_more_games");
}

void VantryNewsManager::WillShowCreative(bool shouldMute)
{
    // Remembers the mute until the dismissal, whose callback does not say whether the sound was
    // silenced.
    if (shouldMute)
        m_ShouldRestoreAudioSettings = true;
    VantryEventCreativeOpened().Raise(shouldMute);
}

void VantryNewsManager::DidDismissCreative(bool tookPositiveAction)
{
    // Raised before the flag is cleared, so listeners receive true when a mute is waiting to be
    // undone.
    VantryEventCreativeClosed().Raise(m_ShouldRestoreAudioSettings);
    m_ShouldRestoreAudioSettings = false;
    VantryAnalytics::Instance().SubmitVantryEvent("nn_creative_dismissed");
    if (tookPositiveAction)
        VantryAnalytics::Instance().SubmitVantryEvent("nn_creative_clicked");
}

} // namespace Vantry
