#pragma once

#include "foundation/tween/Easing.h"
#include "hud/Forward.h"

#include "engine/core/Event.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// The motion the sliding HUD buttons share: a showing value ramped by frame time, the button's y eased
// from below the screen edge, and the ping-pong of the arrows that point at the gift and ad buttons.
// An instance is the whole slide of one button that rises from the bottom edge (the gift, help and
// reviver buttons): its UIButton, its rectangle and canvas group, and its showing value.
class HudSlide {
public:
    static constexpr float TIME_IN = 1.2f;
    static constexpr float TIME_OUT = 0.3f;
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

    // On the owner's creation: takes the owner's rectangle and canvas group when not authored, joins
    // the click handler to the button and places the button hidden.
    void Create(engine::GameObject& owner, engine::Handler<> onClick);
    // Every frame: ramps the showing value towards `showing` and places the button (ElasticOut while
    // showing, CubicOut while hiding).
    void Advance(bool showing);
    float Influence() const { return _showingInfluence; }
    bool IsClickable(bool showing) const { return IsClickable(showing, _showingInfluence); }
    // The owner's fields "_button", "_rectTransform" and "_canvasGroup".
    void Fields(engine::FieldVisitor& visitor);

private:
    engine::Ref<UIButton> _button;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    float _showingInfluence = 0;
};
