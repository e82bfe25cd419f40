#pragma once

#include "foundation/tween/Easing.h"
#include "hud/overlay/DeviceUIColors.h"

// A running blend of the HUD colours from one device's set to the next.
class ColorTransition {
public:
    static constexpr Easing::Type TRANSITION_EASE = Easing::Type::Linear;
    static constexpr float TRANSITION_TIME = 0.2f;

    ColorTransition(const DeviceUIColors& previous, const DeviceUIColors& next);

    // Moves the blend on by this frame's time.
    void Advance();
    bool IsComplete() const { return _transitionValue >= 1; }
    float Value() const { return _transitionValue; }
    DeviceUIColors Blend() const;

private:
    DeviceUIColors _previousColors;
    DeviceUIColors _nextColors;
    float _transitionValue = 0;
};
