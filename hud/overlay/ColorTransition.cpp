/*
 * Blends five HUD colours from one set to another. The owner calls Advance once a frame, reads
 * Blend for the current colours and stops when the progress value reaches 1.
 */
#include "hud/overlay/ColorTransition.h"

#include "foundation/math/MathUtils.h"

ColorTransition::ColorTransition(const DeviceUIColors& previous, const DeviceUIColors& next)
    : _previousColors(previous)
    , _nextColors(next)
{
}

// Feeds the current progress back in, so each call continues from the last; calling it twice in a
// frame would advance the blend twice.
void ColorTransition::Advance() { _transitionValue = MathUtils::FrameLerp(_transitionValue, TRANSITION_TIME, true); }

DeviceUIColors ColorTransition::Blend() const
{
    // With the linear ease, a channel going from 0.2 to 0.6 is at 0.4 when the progress is 0.5.
    auto mix
        = [this](const glm::vec4& from, const glm::vec4& to) { return Easing::ColorEase(TRANSITION_EASE, from, to, _transitionValue); };
    DeviceUIColors colors;
    // Every colour is mixed by name, so a colour added to the set needs its own line here to take
    // part in the blend.
    colors.backgroundLight = mix(_previousColors.backgroundLight, _nextColors.backgroundLight);
    colors.backgroundDark = mix(_previousColors.backgroundDark, _nextColors.backgroundDark);
    colors.buttonLight = mix(_previousColors.buttonLight, _nextColors.buttonLight);
    colors.buttonDark = mix(_previousColors.buttonDark, _nextColors.buttonDark);
    colors.icon = mix(_previousColors.icon, _nextColors.icon);
    return colors;
}
