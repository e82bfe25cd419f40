#pragma once

// The shaders of the device screens: the screen material, which maps the rendered screen to the
// skin's two screen colours and lays the device's poop mask over it, and the two image effects of the
// screen camera (drop shadow and motion blur).
class ScreenShaders {
public:
    static constexpr const char* SCREEN = "ZofZof/DeviceScreen";
    static constexpr const char* DROP_SHADOW = "ZofZof/ScreenDropShadow";
    static constexpr const char* MOTION_BLUR = "ZofZof/ScreenMotionBlur";

    // Registers the three shaders (again: their sources are replaced in place).
    static void Register();
};
