/*
 * Shows one background's photo and tilts it with the scroll position. Setup fixes the card's
 * position and record once; after that each frame asks the snapper how far that position lies from
 * the cursor and turns the content accordingly.
 */
#include "phone/apps/room/PhoneRoomScreenListElement.h"

#include "phone/stack/ScrollRectSnapper.h"

#include "data/catalogues/BackgroundProperties.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"

namespace PhoneUI::Room {

void PhoneRoomScreenListElement::Setup(int index, const ::BackgroundProperties& background)
{
    _index = index;
    _backgroundProperties = &background;
    if (engine::ui::Image* image = _image.Get())
        image->SetSprite(engine::Sprite::Load(background.PhotoSpritePath()));
}

void PhoneRoomScreenListElement::OnFrame()
{
    AbstractBehaviour::OnFrame();
    ScrollRectSnapper* snapper = _snapper.Get();
    engine::ui::RectTransform* content = _contentRect.Get();
    if (!snapper || !content)
        return;
    // Unclamped: a card two places away leans twice as far as its neighbour.
    const float offset = snapper->CalculateOffsetOfIndex(_index);
    // The angle is set outright, not added to, so no error builds up while scrolling. An offset of
    // 1 gives -7 degrees, 0.5 gives -3.5, and 0 stands upright.
    content->transform().SetLocalEulerAngles({ 0, 0, TILT_PER_CARD * offset });
}

void PhoneRoomScreenListElement::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_snapper", _snapper);
    visitor.Field("_contentRect", _contentRect);
    visitor.Field("_image", _image);
}

} // namespace PhoneUI::Room
