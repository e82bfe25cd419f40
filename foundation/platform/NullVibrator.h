/*
 * Implements the haptics backend without any vibration. The overrides differ only in the name they
 * hand to one shared Log, whose body in Vibrator.cpp reads EnableLogging at each call.
 */
#pragma once

#include "foundation/platform/AbstractVibrator.h"

#include <string_view>

namespace Vibration {

// Haptics that go nowhere; with EnableLogging each feedback logs "[NullVibrator] " and its name.
class NullVibrator final : public AbstractVibrator {
public:
    // Static, so one switch serves all instances and can be set before any backend exists.
    static inline bool EnableLogging = false;

    void Feedback_Success() override { Log("Feedback_Success"); }
    void Feedback_Warning() override { Log("Feedback_Warning"); }
    void Feedback_Error() override { Log("Feedback_Error"); }
    void Impact_Light() override { Log("Impact_Light"); }
    void Impact_Medium() override { Log("Impact_Medium"); }
    void Impact_Heavy() override { Log("Impact_Heavy"); }
    void SelectionChange() override { Log("SelectionChange"); }
    void Stop() override { Log("Stop"); }

private:
    static void Log(std::string_view operation);
};

} // namespace Vibration
