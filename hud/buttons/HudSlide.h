#pragma once

#include "foundation/tween/Easing.h"

namespace engine::ui {
class RectTransform;
}

// The motion the sliding HUD buttons share: a showing value ramped by frame time, the button's y eased
// from below the screen edge, and the ping-pong of the arrows that point at the gift and ad buttons.
class HudSlide {
public:
    static constexpr float HIDDEN_Y = -300;
    static constexpr float SHOWN_Y = 0;
    // Below this showing value a click is ignored (the button is still arriving or leaving).
    static constexpr float CLICKABLE_INFLUENCE = 0.7f;

    static float Step(float influence, bool showing, float inTime, float outTime);
    // The rectangle's anchored y at the showing value, its x kept.
    static void PlaceY(engine::ui::RectTransform& rect, float influence, Easing::Type ease);
    // The arrow's anchored x between -10 and 10 on a 2/3 s triangle wave, its y kept.
    static void PlaceArrow(engine::ui::RectTransform& arrow, float arrowOffset, double gameTime);
    static bool IsClickable(bool showing, float influence) { return showing && influence >= CLICKABLE_INFLUENCE; }
};
