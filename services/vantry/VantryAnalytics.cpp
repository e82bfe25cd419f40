/*
 * Passes events on to the platform's analytics SDK behind one flag, read anew at each submit, so
 * an event sent before tracking is allowed is lost for good.
 */
#include "services/vantry/VantryAnalytics.h"

#include "engine/core/FieldVisitor.h"

namespace Vantry {

void VantryAnalytics::Fields(engine::FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("m_iOSIdentifier", m_iOSIdentifier);
    visitor.Field("m_GoogleIdentifier", m_GoogleIdentifier);
    visitor.Field("m_SteamIdentifier", m_SteamIdentifier);
}

void VantryAnalytics::InitializeAnalytics()
{
    // Set before the session starts; SetIsTrackingAllowed(true) opens the same gate but starts no
    // session.
    m_IsTrackingAllowed = true;
    engine::AnalyticsSdk::Current().StartSession(m_GoogleIdentifier, false);
}

void VantryAnalytics::SubmitVantryEvent(const std::string& eventIdentifier)
{
    if (m_IsTrackingAllowed)
        engine::AnalyticsSdk::Current().LogEvent(eventIdentifier, {});
}

void VantryAnalytics::SubmitVantryEventWithParameters(
    const std::string& eventIdentifier, const engine::AnalyticsSdk::Parameters& parameters)
{
    if (m_IsTrackingAllowed)
        engine::AnalyticsSdk::Current().LogEvent(eventIdentifier, parameters);
}

} // namespace Vantry
