/*
 * Fills the cards of single unlocked things from their catalogue entries: a localisation key for
 * each name and a sprite path for the picture. The two helpers hold the null tests, so a card
 * passes its references on without checking them. The avatar card does more than the others,
 * because its icon may also need a colour and a shadow.
 */
#include "data/catalogues/AvatarItemProperties.h"
#include "data/catalogues/BackgroundProperties.h"
#include "data/catalogues/DeviceProperties.h"
#include "data/catalogues/EggProperties.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/effects/Shadow.h"
#include "engine/ui/widgets/Image.h"
#include "hud/items/UIItemRowAvatar.h"
#include "hud/items/UIItemRowBackground.h"
#include "hud/items/UIItemRowDevice.h"
#include "hud/items/UIItemRowEgg.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <string>

namespace {

void SetKey(Localizer* localizer, std::string key)
{
    if (localizer)
        localizer->Text().SetKey(std::move(key));
}

// The sprite is loaded only when there is an image to show it.
void SetIcon(engine::ui::Image* icon, const std::string& path)
{
    if (icon)
        icon->SetSprite(engine::Sprite::Load(path));
}

} // namespace

void UIItemRowDevice::Fill(const DeviceSkinProperties& skin)
{
    // A skin without a parent device leaves the device name as it was; the skin's name and picture
    // are still set.
    if (const DeviceProperties* device = skin.ParentDeviceProperties())
        SetKey(_deviceLocalizer.Get(), device->LocalisationNamePath());
    SetKey(_skinLocalizer.Get(), skin.LocalisationNamePath());
    SetIcon(_icon.Get(), skin.IconPath());
}

void UIItemRowDevice::Fields(engine::FieldVisitor& visitor)
{
    UIItemRow::Fields(visitor);
    visitor.Field("_deviceLocalizer", _deviceLocalizer);
    visitor.Field("_skinLocalizer", _skinLocalizer);
    visitor.Field("_icon", _icon);
}

void UIItemRowAvatar::Fill(const AvatarItemProperties& item)
{
    SetKey(_avatarItemNameLocalizer.Get(), item.LocalisationNamePath());
    // The code below uses the icon directly, not only through SetIcon, so it has to stop here
    // without one.
    if (!_icon)
        return;
    // White and no shadow are restored before the display mode is looked at. Otherwise a card that
    // showed a coloured item earlier would keep that item's tint and shadow for the next one.
    _icon->SetColor({ 1, 1, 1, 1 });
    SetIcon(_icon.Get(), item.IconPath());
    engine::ui::Shadow* shadow = _icon->gameObject().GetComponent<engine::ui::Shadow>();
    if (shadow)
        shadow->SetEnabled(false);
    if (item.IconDisplayMode() == AvatarItemProperties::IconMode::Color) {
        // GetIconColors writes into these two, which start as opaque white and opaque black.
        glm::vec4 color { 1 };
        glm::vec4 shadowColor { 0, 0, 0, 1 };
        item.GetIconColors(color, shadowColor);
        _icon->SetColor(color);
        // The shadow component is optional: without it the icon still takes its colour.
        if (shadow) {
            shadow->SetEnabled(true);
            shadow->SetEffectColor(shadowColor);
        }
    }
}

void UIItemRowAvatar::Fields(engine::FieldVisitor& visitor)
{
    UIItemRow::Fields(visitor);
    visitor.Field("_avatarItemNameLocalizer", _avatarItemNameLocalizer);
    visitor.Field("_icon", _icon);
}

void UIItemRowBackground::Fill(const BackgroundProperties& background)
{
    SetKey(_backgroundNameLocalizer.Get(), background.LocalisationPath());
    SetIcon(_icon.Get(), background.IconSpritePath());
}

void UIItemRowBackground::Fields(engine::FieldVisitor& visitor)
{
    UIItemRow::Fields(visitor);
    visitor.Field("_backgroundNameLocalizer", _backgroundNameLocalizer);
    visitor.Field("_icon", _icon);
}

void UIItemRowEgg::Fill(const EggProperties& egg)
{
    SetKey(_nameLocalizer.Get(), egg.LocalisationNamePath());
    SetIcon(_eggIcon.Get(), egg.HighResolutionArtPath());
}

void UIItemRowEgg::Fields(engine::FieldVisitor& visitor)
{
    UIItemRow::Fields(visitor);
    visitor.Field("_nameLocalizer", _nameLocalizer);
    visitor.Field("_eggIcon", _eggIcon);
}
