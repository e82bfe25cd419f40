/*
 * Polls GiftAdSource once a frame and feeds the answer to a HudSlide, which moves the button and
 * rules on whether a click counts.
 */
#include "hud/buttons/UIGiftButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/RectTransform.h"
#include "hud/buttons/GiftAdSource.h"
#include "hud/buttons/HudSlide.h"

void UIGiftButton::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _slide.Create(gameObject(), { this, &UIGiftButton::OnClick });
}

void UIGiftButton::OnFrame()
{
    AbstractBehaviour::OnFrame();
    IsShowing = GiftAdSource::IsShowing();
    _slide.Advance(IsShowing);
    // The arrow is optional; its placement follows the running clock whether or not the button is
    // showing.
    if (_arrow)
        HudSlide::PlaceArrow(*_arrow, _arrowOffset, engine::Time::TimeSinceStart());
}

void UIGiftButton::OnClick()
{
    // IsShowing holds the answer of the last OnFrame, so the offer is not asked about again here.
    if (_slide.IsClickable(IsShowing))
        GiftAdSource::Watch();
}

void UIGiftButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    _slide.Fields(visitor);
    visitor.Field("_arrow", _arrow);
    visitor.Field("_arrowOffset", _arrowOffset);
}
