#pragma once

#include "engine/core/RunLocal.h"

// Where the camera app's back button leads: home when the app was opened from inside the phone (the
// home and social apps), else it closes the phone (the HUD's camera button). Its openers set it
// before they open the app; the camera app reads it.
class PhoneCameraReturn {
public:
    static bool ReturnIsHome() { return *_returnIsHome; }
    static void SetReturnIsHome(bool value) { *_returnIsHome = value; }

private:
    static inline engine::RunLocal<bool> _returnIsHome { false };
};
