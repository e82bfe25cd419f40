#pragma once

// The static haptics facade.
class Vibrator {
public:
    static bool IsEnabled();
    // Stores the haptics-enabled flag and logs "Vibrator Enabled: True" or "... False".
    static void SetIsEnabled(bool enabled);
};
