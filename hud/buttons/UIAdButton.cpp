/*
 * Slides an optional ad button in and out while opening and closing its slot in a layout. OnFrame
 * ramps one showing value from IsShowing and derives both the inner root's height and the
 * preferred width from it. Clicks of the inner UIButton are passed on through OnClickEvent only
 * once the slide is far enough in.
 */
#include "hud/buttons/UIAdButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "hud/buttons/HudSlide.h"
#include "hud/buttons/UIButton.h"

#include <algorithm>

void UIAdButton::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!_canvasGroup)
        _canvasGroup = engine::Ref(gameObject().GetComponent<engine::ui::CanvasGroup>());
    if (!_layoutElement)
        _layoutElement = engine::Ref(gameObject().GetComponent<engine::ui::LayoutElement>());
    if (_layoutElement) {
        // The authored width must be saved before it is set to 0, since it is the target the slot
        // later opens to.
        _widthShowing = _layoutElement->preferredWidth();
        _layoutElement->SetPreferredWidth(0);
    }
    if (_button)
        _button->OnClickEvent.Join({ this, &UIAdButton::OnButtonClick });
    if (_innerRoot)
        HudSlide::PlaceY(*_innerRoot, 0, Easing::Type::CubicIn);
}

void UIAdButton::OnFrame()
{
    AbstractBehaviour::OnFrame();
    _showingInfluence = HudSlide::Step(_showingInfluence, IsShowing, TIME_IN, TIME_OUT);
    if (_innerRoot)
        HudSlide::PlaceY(*_innerRoot, _showingInfluence, IsShowing ? Easing::Type::ElasticOut : Easing::Type::CubicIn);
    if (_layoutElement) {
        // The value is multiplied by 4 and capped at 1, so the slot is fully open from 0.25 on.
        // For a width of 200, a value of 0.1 becomes 0.4, eases to 0.784 and gives 156.8. Closing
        // uses the whole range instead.
        const float width = IsShowing ? Easing::Ease(Easing::Type::CubicOut, 0, _widthShowing, std::min(_showingInfluence * 4, 1.0f))
                                      : Easing::Ease(Easing::Type::CubicInOut, 0, _widthShowing, _showingInfluence);
        _layoutElement->SetPreferredWidth(width);
    }
    if (_arrow)
        HudSlide::PlaceArrow(*_arrow, _arrowOffset, engine::Time::TimeSinceStart());
}

void UIAdButton::OnButtonClick()
{
    // Tested when the inner button raises its click, which may come after its delay, so a click is
    // dropped if IsShowing was cleared in between.
    if (HudSlide::IsClickable(IsShowing, _showingInfluence))
        OnClickEvent.Raise();
}

void UIAdButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_innerRoot", _innerRoot);
    visitor.Field("_button", _button);
    visitor.Field("_arrow", _arrow);
    visitor.Field("_arrowOffset", _arrowOffset);
    visitor.Field("_canvasGroup", _canvasGroup);
    visitor.Field("_layoutElement", _layoutElement);
}
