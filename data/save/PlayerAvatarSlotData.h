#pragma once

#include "data/Forward.h"
#include "data/catalogues/AvatarSlot.h"
#include "foundation/JsonSerialize.h"

#include <glm/glm.hpp>

#include <string>

// Which avatar item id each avatar slot shows (PlayerAvatarData::SlotData). Addressed by slot; the
// slots without a field (ItemColor, None, All, Invalid) log an error, read as "" and drop writes.
class PlayerAvatarSlotData {
public:
    std::string Get(AvatarSlot slot) const;
    void Set(AvatarSlot slot, std::string id);

    // A copy of every slot.
    PlayerAvatarSlotData Clone() const { return *this; }

    // The catalogue items of the colour slots (the slot's default item when the id does not fit).
    const AvatarItemProperties* SkinColorProperties() const;
    const AvatarItemProperties* HairColorProperties() const;
    const AvatarItemProperties* EyeColorProperties() const;
    glm::vec4 GetSkinColor() const;
    glm::vec4 GetSkinShadowColor() const;
    glm::vec4 GetSkinNoseColor() const;
    glm::vec4 GetHairColor() const;
    glm::vec4 GetHairColorShadow() const;
    glm::vec4 GetEyebrowColor() const;
    glm::vec4 GetEyeColor() const;
    glm::vec4 GetEyeShadowColor() const;

    std::string frameBackground;
    std::string skinColor;
    std::string hairColor;
    std::string hair;
    std::string faceHair;
    std::string eyeColor;
    std::string faceEyes;
    std::string faceEyebrows;
    std::string faceEars;
    std::string faceNose;
    std::string faceMouth;
    std::string shirt;
    std::string shirtColor;
    std::string accessory;
    std::string accessoryColor;

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("frameBackground", frameBackground);
        visitor.Field("skinColor", skinColor);
        visitor.Field("hairColor", hairColor);
        visitor.Field("hair", hair);
        visitor.Field("faceHair", faceHair);
        visitor.Field("eyeColor", eyeColor);
        visitor.Field("faceEyes", faceEyes);
        visitor.Field("faceEyebrows", faceEyebrows);
        visitor.Field("faceEars", faceEars);
        visitor.Field("faceNose", faceNose);
        visitor.Field("faceMouth", faceMouth);
        visitor.Field("shirt", shirt);
        visitor.Field("shirtColor", shirtColor);
        visitor.Field("accessory", accessory);
        visitor.Field("accessoryColor", accessoryColor);
        // Older saves named the accessory slot "faceAccessory".
        JsonSerialize::ReadAlias(visitor, "faceAccessory", accessory);
    }

private:
    template<typename Self> static auto* Slot(Self& self, AvatarSlot slot);
};
