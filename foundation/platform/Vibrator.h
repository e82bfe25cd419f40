#pragma once

#include "foundation/platform/AbstractVibrator.h"

#include <memory>

// The static haptics facade: each feedback goes to the installed backend (a NullVibrator until one
// is installed), and to none while the player has switched vibration off.
class Vibrator {
public:
    static bool IsEnabled();
    // Stores the haptics-enabled flag and logs "Vibrator Enabled: True" or "... False".
    static void SetIsEnabled(bool enabled);

    // Replaces the backend for the current run.
    static void SetBackend(std::unique_ptr<Vibration::AbstractVibrator> backend);

    static void Feedback_Success();
    static void Feedback_Warning();
    static void Feedback_Error();
    static void Impact_Light();
    static void Impact_Medium();
    static void Impact_Heavy();
    static void SelectionChange();
    static void Stop();
};
