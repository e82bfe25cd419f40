#pragma once

#include "engine/core/Event.h"

#include <string>

namespace Vantry::Gdpr {

// The consent service: decides once per installation whether data-protection consent applies (asking
// the publisher's applicability service), and keeps the player's answer. Both live in the preferences
// store as integers, flushed on every write.
class Gdpr {
public:
    static constexpr const char* isApplicableKey = "Gdpr.IsGdprApplicable";
    static constexpr const char* consentKey = "Gdpr.IsGdprConsentGiven";
    // The service's answer.
    struct GdprResponse {
        bool isgdpr = false;
    };

    // The applicability request's time-out; its failure path follows.
    static constexpr float REQUEST_TIMEOUT_SECONDS = 5;

    static bool DebugMode();
    static void SetDebugMode(bool enabled);

    // Before the first scene loads: the cached answer, else the applicability request.
    static void Initialize();

    static bool IsInitialized();
    // Throws std::logic_error "[GDPR] Cannot check consent until after initialization is complete"
    // while the applicability key is absent.
    static bool IsGdprApplicable();
    static void SetIsGdprApplicable(bool applicable);
    static bool DidPromptForGdprConsent();
    static bool IsTrackingAllowed();
    static void SetIsTrackingAllowed(bool allowed);
    static bool IsConsentPromptRequired();

    // A wait that ends once initialised and consent either does not apply or was answered.
    struct TrackingAllowedWait {
        bool KeepWaiting() const;
    };
    static TrackingAllowedWait WaitForIsTrackingAllowed() { return {}; }
};

} // namespace Vantry::Gdpr
