/*
 * Shows one slot's icon and draws its selected state from a single eased value, which drives both
 * the background's scale and the button's opacity. Setup sets the sprite before passing index,
 * callback and selection to the base class.
 */
#include "phone/apps/avatar/PhoneAvatarScreenSubSlotSelectorButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"

namespace PhoneUI::Avatar {

void PhoneAvatarScreenSubSlotSelectorButton::Setup(engine::Sprite* icon, int index, ClickCallback callback, bool isSelected)
{
    if (engine::ui::Image* image = _image.Get())
        image->SetSprite(icon);
    SetupBase(index, std::move(callback), isSelected);
}

void PhoneAvatarScreenSubSlotSelectorButton::ApplySelection(float eased)
{
    // Only x and y follow the eased value, so at 0 the background has no size.
    if (engine::ui::RectTransform* background = _background.Get())
        background->gameObject().transform().SetLocalScale({ eased, eased, 1 });
    if (engine::ui::CanvasGroup* group = canvasGroup())
        group->SetAlpha(0.6f + 0.4f * eased);
}

void PhoneAvatarScreenSubSlotSelectorButton::Fields(engine::FieldVisitor& visitor)
{
    PhoneAvatarScreenButton::Fields(visitor);
    visitor.Field("_image", _image);
    visitor.Field("_background", _background);
}

} // namespace PhoneUI::Avatar
