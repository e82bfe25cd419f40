/*
 * Moves a button between its hidden and shown heights with a single showing value. Create fills in
 * the references and parks the button below the edge; Advance then ramps the value and turns it
 * into a position each frame. The static helpers hold no state, so a button with its own layout
 * can use them with its own showing value and times.
 */
#include "hud/buttons/HudSlide.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/math/MathUtils.h"
#include "hud/buttons/UIButton.h"

#include <cmath>

float HudSlide::Step(float influence, bool showing, float inTime, float outTime)
{
    return MathUtils::FrameLerp(influence, showing ? inTime : outTime, showing);
}

void HudSlide::PlaceY(engine::ui::RectTransform& rect, float influence, Easing::Type ease)
{
    const glm::vec2 position = rect.anchoredPosition();
    // At value 0 this gives -300 and at 1 it gives 0. With CubicOut, 0.5 eases to 0.875, so y is
    // -37.5.
    rect.SetAnchoredPosition({ position.x, Easing::Ease(ease, HIDDEN_Y, SHOWN_Y, influence) });
}

void HudSlide::PlaceArrow(engine::ui::RectTransform& arrow, float arrowOffset, double gameTime)
{
    // Ping-pong of (time + offset) x 3 over 0..1: up in 1/3 s, down in the next.
    const double phase = std::fmod((gameTime + arrowOffset) * 3.0, 2.0);
    // At 0.5 s with no offset the phase is 1.5, so the wave is 0.5 on its way down and x is 0.
    const float wave = static_cast<float>(phase < 1.0 ? phase : 2.0 - phase);
    const glm::vec2 position = arrow.anchoredPosition();
    arrow.SetAnchoredPosition({ Easing::Ease(Easing::Type::CubicInOut, -10, 10, wave), position.y });
}

void HudSlide::Create(engine::GameObject& owner, engine::Handler<> onClick)
{
    if (!_rectTransform)
        _rectTransform = engine::Ref(owner.GetComponent<engine::ui::RectTransform>());
    if (!_canvasGroup)
        _canvasGroup = engine::Ref(owner.GetComponent<engine::ui::CanvasGroup>());
    if (_button)
        _button->OnClickEvent.Join(std::move(onClick));
    // Parked at once, so the button does not show at its authored height before the first Advance.
    if (_rectTransform)
        PlaceY(*_rectTransform, 0, Easing::Type::CubicOut);
}

void HudSlide::Advance(bool showing)
{
    _showingInfluence = Step(_showingInfluence, showing, TIME_IN, TIME_OUT);
    if (_rectTransform)
        PlaceY(*_rectTransform, _showingInfluence, showing ? Easing::Type::ElasticOut : Easing::Type::CubicOut);
}

void HudSlide::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("_button", _button);
    visitor.Field("_rectTransform", _rectTransform);
    visitor.Field("_canvasGroup", _canvasGroup);
}
