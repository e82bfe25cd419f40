/*
 * Derives an avatar item's resource paths, name key and icon colours from its id, type and colour
 * fields. IsNone() and IsColorSlot() make the basic decisions; IconDisplayMode() combines them,
 * and IconPath() follows its answer. Ids are lower-cased before use, so their letter case in the
 * catalogue does not affect the paths.
 */
#include "data/catalogues/AvatarItemProperties.h"

#include "data/vocabulary/EnumText.h"

bool AvatarItemProperties::IsColorSlot(AvatarSlot slot)
{
    switch (slot) {
    case AvatarSlot::HairColor:
    case AvatarSlot::SkinColor:
    case AvatarSlot::ShirtColor:
    case AvatarSlot::AccessoryColor:
    case AvatarSlot::EyeColor:
    case AvatarSlot::ItemColor: return true;
    default: return false;
    }
}

// The match may be anywhere in the id and ignores case: "Hair_None" becomes "hair_none" and
// counts.
bool AvatarItemProperties::IsNone() const { return LowerCase(_id).find("_none") != std::string::npos; }

bool AvatarItemProperties::UsesTemplate() const { return !IsColorSlot(_type) && !IsNone(); }

std::string AvatarItemProperties::LocalisationNamePath() const { return "avatar/items/" + LowerCase(_id) + "/name"; }

std::string AvatarItemProperties::TemplatePath() const { return IsNone() ? std::string() : "Avatar/" + LowerCase(_id); }

AvatarItemProperties::IconMode AvatarItemProperties::IconDisplayMode() const
{
    // The empty choice is tested first, so a "_none" item in a colour slot still gets the none
    // icon and not a swatch.
    if (IsNone())
        return IconMode::NoneIcon;
    if (IsColorSlot(_type) || (_type == AvatarSlot::FrameBackground && _isBackgroundSolidColor))
        return IconMode::Color;
    return IconMode::SpriteResource;
}

std::string AvatarItemProperties::IconPath() const
{
    switch (IconDisplayMode()) {
    case IconMode::NoneIcon: return "Avatar/img_icon_none";
    case IconMode::Color: return "Avatar/img_icon_color";
    case IconMode::SpriteResource: break;
    }
    return "Avatar/img_icon_" + LowerCase(_id);
}

void AvatarItemProperties::GetIconColors(glm::vec4& color, glm::vec4& shadow) const
{
    switch (_type) {
    case AvatarSlot::EyeColor:
        color = _eyeColor;
        shadow = _eyeColorShadow;
        return;
    case AvatarSlot::ItemColor:
    case AvatarSlot::ShirtColor:
    case AvatarSlot::AccessoryColor:
        color = _itemColor;
        shadow = _itemColorShadow;
        return;
    case AvatarSlot::HairColor:
        color = _hairColor;
        shadow = _hairColorShadow;
        return;
    case AvatarSlot::SkinColor:
        color = _skinColor;
        shadow = _skinColorShadow;
        return;
    case AvatarSlot::FrameBackground:
        // Only a solid background has a swatch; other backgrounds break out to the magenta
        // fallback, as do items such as Hair.
        if (_isBackgroundSolidColor) {
            color = _backgroundColor;
            shadow = _backgroundColorShadow;
            return;
        }
        break;
    default: break;
    }
    color = glm::vec4(1, 0, 1, 1);
    // Darkens red, green and blue to 0.9 and keeps alpha at 1, so magenta (1, 0, 1, 1) gives (0.9,
    // 0, 0.9, 1).
    shadow = color * glm::vec4(0.9f, 0.9f, 0.9f, 1);
}
