#pragma once

#include "engine/platform/AnalyticsSdk.h"
#include "services/vantry/VantrySingleton.h"

#include <string>

namespace Vantry {

// The publisher SDK's analytics wrapper: starts the session once the player allowed tracking, and
// drops every event while tracking is not allowed (nothing is queued).
class VantryAnalytics final : public VantrySingleton<VantryAnalytics> {
public:
    static constexpr const char* TypeName = "VantryAnalytics";
    static constexpr const char* FullTypeName = "Vantry.VantryAnalytics";

    std::string m_iOSIdentifier;
    std::string m_GoogleIdentifier = "zofzof-desktop";
    std::string m_SteamIdentifier;

    void Fields(engine::FieldVisitor& visitor) override;

    bool IsTrackingAllowed() const { return m_IsTrackingAllowed; }
    void SetIsTrackingAllowed(bool allowed) { m_IsTrackingAllowed = allowed; }

    // Tracking on for the rest of the run, and the session started.
    void InitializeAnalytics();
    void SubmitVantryEvent(const std::string& eventIdentifier);
    void SubmitVantryEventWithParameters(const std::string& eventIdentifier, const engine::AnalyticsSdk::Parameters& parameters);

private:
    bool m_IsTrackingAllowed = false;
};

} // namespace Vantry
