/*
 * Holds one avatar item's record and turns its raw flags into answers for the catalogue and the
 * avatar's display. A visitor passed to Fields() can fill or read the private members by key; the
 * other methods only read. Simple getters are inline, while paths, icon mode and swatch colours
 * are worked out on each call. An item carries every colour group whatever its type, and the type
 * decides which pair GetIconColors() picks.
 */
#pragma once

#include "data/catalogues/AvatarSlot.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

// One avatar item: the slot it fills, how the player gets it and the colours a colour item applies.
class AvatarItemProperties {
public:
    // How an item's icon is drawn: its own sprite, a shared image with a colour, or the shared
    // none image. IconPath() builds an id-specific path only for SpriteResource.
    enum class IconMode : std::int32_t { SpriteResource = 0, Color = 1, NoneIcon = 2 };

    const std::string& ID() const { return _id; }
    AvatarSlot Type() const { return _type; }
    bool IsAvailableInGame() const { return _isAvailableInGame; }
    // Availability overrides the unlock flag, so withdrawing an item by clearing
    // _isAvailableInGame also takes it out of GetDefaultUnlockedIDs().
    bool IsUnlockedByDefault() const { return _isUnlockedByDefault && _isAvailableInGame; }
    bool IsObtainableFromGift() const { return _isObtainableFromGift && _isAvailableInGame; }
    // Returns the stored flag alone; unlike the two getters above, it does not include
    // availability.
    bool IsBuyable() const { return _isBuyable; }
    std::int32_t BuyPrice() const { return _price; }
    std::int32_t LevelRequirement() const { return _levelRequirement; }
    bool CanEyesBlink() const { return _canEyesBlink; }
    bool DoesAccessoryHideHair() const { return _doesAccessoryHideHair; }
    bool DoesAccessoryHideEars() const { return _doesAccessoryHideEars; }
    bool IsBackgroundSolidColor() const { return _isBackgroundSolidColor; }

    glm::vec4 SkinColor() const { return _skinColor; }
    glm::vec4 SkinColorShadow() const { return _skinColorShadow; }
    glm::vec4 SkinNoseColor() const { return _skinNoseColor; }
    glm::vec4 HairColor() const { return _hairColor; }
    glm::vec4 HairColorShadow() const { return _hairColorShadow; }
    glm::vec4 HairEyebrowColor() const { return _hairEyebrowColor; }
    glm::vec4 EyeColor() const { return _eyeColor; }
    glm::vec4 EyeColorShadow() const { return _eyeColorShadow; }
    glm::vec4 EyeColorShine() const { return _eyeColorShine; }
    glm::vec4 BackgroundColor() const { return _backgroundColor; }
    glm::vec4 BackgroundColorShadow() const { return _backgroundColorShadow; }
    glm::vec4 ItemColor() const { return _itemColor; }
    glm::vec4 ItemColorShadow() const { return _itemColorShadow; }

    // The empty choice of a slot: the lower-cased id contains "_none".
    bool IsNone() const;
    // False for colour slots and for the empty choice. AvatarDatabase::DoesSlotUseTemplate()
    // judges the slot alone, so Hair gives true there while a "hair_none" item gives false here.
    bool UsesTemplate() const;
    // Looks at the item's own type, so an ItemColor item answers false.
    bool UsesItemColor() const { return _type == AvatarSlot::ShirtColor || _type == AvatarSlot::AccessoryColor; }
    std::string LocalisationNamePath() const;
    std::string TemplatePath() const;
    std::string IconPath() const;
    IconMode IconDisplayMode() const;
    // The swatch colours of the phone's avatar app; magenta for items without a colour.
    void GetIconColors(glm::vec4& color, glm::vec4& shadow) const;

    // The six colour slots (HairColor, SkinColor, ShirtColor, AccessoryColor, EyeColor, ItemColor).
    static bool IsColorSlot(AvatarSlot slot);

    // Pairs each member with its key and hands it over by reference, so a visitor can read or
    // write through the same list. A member left out here would keep its starting value, and a
    // renamed key would no longer match existing records.
    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_id", _id);
        visitor.Field("_type", _type);
        visitor.Field("_isAvailableInGame", _isAvailableInGame);
        visitor.Field("_isUnlockedByDefault", _isUnlockedByDefault);
        visitor.Field("_isObtainableFromGift", _isObtainableFromGift);
        visitor.Field("_isBuyable", _isBuyable);
        visitor.Field("_price", _price);
        visitor.Field("_levelRequirement", _levelRequirement);
        visitor.Field("_skinColor", _skinColor);
        visitor.Field("_skinColorShadow", _skinColorShadow);
        visitor.Field("_skinNoseColor", _skinNoseColor);
        visitor.Field("_hairColor", _hairColor);
        visitor.Field("_hairColorShadow", _hairColorShadow);
        visitor.Field("_hairEyebrowColor", _hairEyebrowColor);
        visitor.Field("_eyeColor", _eyeColor);
        visitor.Field("_eyeColorShadow", _eyeColorShadow);
        visitor.Field("_eyeColorShine", _eyeColorShine);
        visitor.Field("_backgroundColor", _backgroundColor);
        visitor.Field("_backgroundColorShadow", _backgroundColorShadow);
        visitor.Field("_isBackgroundSolidColor", _isBackgroundSolidColor);
        visitor.Field("_itemColor", _itemColor);
        visitor.Field("_itemColorShadow", _itemColorShadow);
        visitor.Field("_canEyesBlink", _canEyesBlink);
        visitor.Field("_doesAccessoryHideHair", _doesAccessoryHideHair);
        visitor.Field("_doesAccessoryHideEars", _doesAccessoryHideEars);
    }

private:
    static constexpr glm::vec4 WHITE { 1, 1, 1, 1 };
    static constexpr glm::vec4 GRAY { 0.5f, 0.5f, 0.5f, 1 };

    std::string _id;
    // Until a real slot is set, the item belongs to no colour slot and GetIconColors() falls back
    // to magenta.
    AvatarSlot _type = AvatarSlot::Invalid;
    bool _isAvailableInGame = true;
    bool _isUnlockedByDefault = false;
    bool _isObtainableFromGift = false;
    bool _isBuyable = false;
    // Held whether or not the item is buyable, so a BuyPrice() of 10 does not mean that it is for
    // sale.
    std::int32_t _price = 10;
    std::int32_t _levelRequirement = 0;
    glm::vec4 _skinColor = WHITE;
    glm::vec4 _skinColorShadow = GRAY;
    glm::vec4 _skinNoseColor = GRAY;
    glm::vec4 _hairColor = WHITE;
    glm::vec4 _hairColorShadow = WHITE;
    glm::vec4 _hairEyebrowColor = WHITE;
    glm::vec4 _eyeColor = WHITE;
    glm::vec4 _eyeColorShadow = GRAY;
    glm::vec4 _eyeColorShine = WHITE;
    glm::vec4 _backgroundColor = WHITE;
    glm::vec4 _backgroundColorShadow = GRAY;
    // Starts true, so a FrameBackground item other than a "_none" one shows a colour swatch unless
    // its record clears this.
    bool _isBackgroundSolidColor = true;
    glm::vec4 _itemColor = WHITE;
    glm::vec4 _itemColorShadow = GRAY;
    bool _canEyesBlink = true;
    bool _doesAccessoryHideHair = false;
    bool _doesAccessoryHideEars = false;
};

// The unnamed parameter only selects this overload by type. A new IconMode value needs an entry
// here as well to have a name.
constexpr auto EnumEntries(AvatarItemProperties::IconMode)
{
    using enum AvatarItemProperties::IconMode;
    return std::to_array<EnumEntry<AvatarItemProperties::IconMode>>({
        { SpriteResource, "SpriteResource" },
        { Color, "Color" },
        { NoneIcon, "NoneIcon" },
    });
}
