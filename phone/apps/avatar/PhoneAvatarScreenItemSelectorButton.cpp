/*
 * Shows one item of the list. Setup picks the icon, its colours and its shadow by the item's icon
 * mode, then passes position, callback and selection to the base class, which drives
 * ApplySelection from then on.
 */
#include "phone/apps/avatar/PhoneAvatarScreenItemSelectorButton.h"

#include "data/catalogues/AvatarItemProperties.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/effects/Shadow.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/EnumUtils.h"

namespace PhoneUI::Avatar {

void PhoneAvatarScreenItemSelectorButton::Setup(const AvatarItemProperties& item, int index, ClickCallback callback, bool isSelected)
{
    engine::ui::Image* icon = _iconImage.Get();
    using Mode = AvatarItemProperties::IconMode;
    const Mode mode = item.IconDisplayMode();
    switch (mode) {
    case Mode::SpriteResource:
        SetShadow(false);
        if (icon) {
            engine::Sprite* sprite = engine::Sprite::Load(item.IconPath());
            icon->SetSprite(sprite);
            // An icon that did not load hides its object, so no image without a sprite is drawn.
            icon->gameObject().SetActive(sprite != nullptr);
        }
        break;
    case Mode::Color:
        SetShadow(true);
        if (icon) {
            icon->SetSprite(engine::Sprite::Load(COLOR_ICON));
            // Every second colour icon is mirrored: positions 0 and 2 keep a horizontal scale of
            // 1, positions 1 and 3 get -1. Neighbours in the row therefore face opposite ways.
            icon->gameObject().transform().SetLocalScale({ index % 2 == 1 ? -1.0f : 1.0f, 1, 1 });
            glm::vec4 color, shadow;
            // Fills both colours, the first for the icon and the second for its shadow, which this
            // mode has switched on.
            item.GetIconColors(color, shadow);
            icon->SetColor(color);
            if (engine::ui::Shadow* effect = _iconImageShadow.Get())
                effect->SetEffectColor(shadow);
        }
        break;
    case Mode::NoneIcon:
        SetShadow(false);
        if (icon)
            icon->SetSprite(engine::Sprite::Load(NONE_ICON));
        break;
    // An unknown mode is only logged. The button still goes through SetupBase below, so it can be
    // tapped and selected. A new mode needs its own case here.
    default:
        engine::Log::Error("[PhoneAvatarScreenButton] IconDisplayMode." + EnumUtils<Mode>::ToString(mode) + " has not been configured.");
        break;
    }
    SetupBase(index, std::move(callback), isSelected);
}

void PhoneAvatarScreenItemSelectorButton::SetShadow(bool on)
{
    if (engine::ui::Shadow* effect = _iconImageShadow.Get())
        effect->SetEnabled(on);
}

void PhoneAvatarScreenItemSelectorButton::ApplySelection(float eased)
{
    // Runs from 0.999 unselected to 1.12 selected; an eased value of 0.5 gives 0.999 + 0.121 * 0.5
    // = 1.0595.
    const float scale = 0.999f + (1.12f - 0.999f) * eased;
    if (engine::ui::RectTransform* selection = _selectionImage.Get())
        selection->gameObject().transform().SetLocalScale({ scale, scale, 1 });
}

void PhoneAvatarScreenItemSelectorButton::Fields(engine::FieldVisitor& visitor)
{
    PhoneAvatarScreenButton::Fields(visitor);
    visitor.Field("_iconImage", _iconImage);
    visitor.Field("_iconImageShadow", _iconImageShadow);
    visitor.Field("_backgroundImage", _backgroundImage);
    visitor.Field("_selectionImage", _selectionImage);
}

} // namespace PhoneUI::Avatar
