#pragma once

#include "screens/framework/Doubler.h"

#include "engine/core/Event.h"
#include "engine/core/RunLocal.h"

#include <functional>

// What the doubler window asks of the ad policy and the analytics vocabulary, which sit above the HUD.
// The services install these for the run; until then no ad is ready, none is mandatory, watching
// fails at once and nothing is reported.
class DoublerServices {
public:
    using AdResultHandler = engine::Handler<bool>;

    static inline engine::RunLocal<std::function<bool()>> IsDoublerAdReady;
    static inline engine::RunLocal<std::function<bool()>> ShouldShowMandatoryAds;
    // Watches the rewarded doubler ad; the handler hears once whether it was watched to the end.
    static inline engine::RunLocal<std::function<void(AdResultHandler)>> WatchDoublerAd;
    static inline engine::RunLocal<std::function<void(Doubler::Context, Doubler::Action)>> Report;

    static bool AdReady() { return *IsDoublerAdReady && (*IsDoublerAdReady)(); }
    static bool MandatoryAds() { return *ShouldShowMandatoryAds && (*ShouldShowMandatoryAds)(); }
    static void WatchAd(AdResultHandler handler)
    {
        if (*WatchDoublerAd) {
            (*WatchDoublerAd)(std::move(handler));
            return;
        }
        if (handler && handler.IsOwnerAlive())
            handler(false);
    }
    static void ReportDoubler(Doubler::Context context, Doubler::Action action)
    {
        if (*Report)
            (*Report)(context, action);
    }
};
