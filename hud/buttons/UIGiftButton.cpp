#include "hud/buttons/UIGiftButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "hud/buttons/GiftAdSource.h"
#include "hud/buttons/HudSlide.h"
#include "hud/buttons/UIButton.h"

void UIGiftButton::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!_rectTransform)
        _rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!_canvasGroup)
        _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (_button)
        _button->OnClickEvent.Join({ this, &UIGiftButton::OnClick });
    if (_rectTransform)
        HudSlide::PlaceY(*_rectTransform, 0, Easing::Type::CubicOut);
}

void UIGiftButton::OnFrame()
{
    AbstractBehaviour::OnFrame();
    IsShowing = GiftAdSource::IsShowing();
    _showingInfluence = HudSlide::Step(_showingInfluence, IsShowing, TIME_IN, TIME_OUT);
    if (_rectTransform)
        HudSlide::PlaceY(*_rectTransform, _showingInfluence, IsShowing ? Easing::Type::ElasticOut : Easing::Type::CubicOut);
    if (_arrow)
        HudSlide::PlaceArrow(*_arrow, _arrowOffset, engine::Time::TimeSinceStart());
}

void UIGiftButton::OnClick()
{
    if (HudSlide::IsClickable(IsShowing, _showingInfluence))
        GiftAdSource::Watch();
}

void UIGiftButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_button", _button);
    visitor.Field("_arrow", _arrow);
    visitor.Field("_arrowOffset", _arrowOffset);
    visitor.Field("_rectTransform", _rectTransform);
    visitor.Field("_canvasGroup", _canvasGroup);
}
