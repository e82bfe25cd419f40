/*
 * Maps each avatar slot to the string field with its item id, and turns the three colour slots
 * into colours for drawing. Get and Set both go through Slot, so the mapping exists once. The
 * colour getters look the current id up in the catalogue on every call and cache nothing, so a
 * changed slot shows at the next read.
 */
#include "data/save/PlayerAvatarSlotData.h"

#include "data/catalogues/AvatarDatabase.h"
#include "engine/core/Log.h"

namespace {

const glm::vec4 WHITE { 1, 1, 1, 1 };

} // namespace

// Self is deduced as const or non-const, so one switch yields a read-only pointer for Get and a
// writable one for Set. The return type is deduced too, so this definition must stand above its
// callers. A new slot needs a field, a case here and a line in Fields.
template<typename Self> auto* PlayerAvatarSlotData::Slot(Self& self, AvatarSlot slot)
{
    using Result = decltype(&self.frameBackground);
    switch (slot) {
    case AvatarSlot::FrameBackground: return &self.frameBackground;
    case AvatarSlot::SkinColor: return &self.skinColor;
    case AvatarSlot::HairColor: return &self.hairColor;
    case AvatarSlot::Hair: return &self.hair;
    case AvatarSlot::FaceHair: return &self.faceHair;
    case AvatarSlot::EyeColor: return &self.eyeColor;
    case AvatarSlot::FaceEyes: return &self.faceEyes;
    case AvatarSlot::FaceEyebrows: return &self.faceEyebrows;
    case AvatarSlot::FaceEars: return &self.faceEars;
    case AvatarSlot::FaceNose: return &self.faceNose;
    case AvatarSlot::FaceMouth: return &self.faceMouth;
    case AvatarSlot::Shirt: return &self.shirt;
    case AvatarSlot::ShirtColor: return &self.shirtColor;
    case AvatarSlot::Accessory: return &self.accessory;
    case AvatarSlot::AccessoryColor: return &self.accessoryColor;
    default: break;
    }
    engine::Log::Error("[PlayerAvatarData.SlotData] Slot " + EnumName(slot) + " has not been configured.");
    // The cast gives the null the same pointer type as the cases; a bare nullptr would not fit the
    // deduced auto*.
    return static_cast<Result>(nullptr);
}

std::string PlayerAvatarSlotData::Get(AvatarSlot slot) const
{
    const std::string* value = Slot(*this, slot);
    // Returns a copy, so the caller's string is unaffected by a later Set.
    return value ? *value : std::string();
}

void PlayerAvatarSlotData::Set(AvatarSlot slot, std::string id)
{
    if (std::string* value = Slot(*this, slot))
        *value = std::move(id);
}

const AvatarItemProperties* PlayerAvatarSlotData::SkinColorProperties() const
{
    // Null when there is no catalogue; the colour getters turn that into WHITE.
    const AvatarDatabase* database = AvatarDatabase::Instance();
    return database ? database->GetValidItemWithID(skinColor, AvatarSlot::SkinColor) : nullptr;
}

const AvatarItemProperties* PlayerAvatarSlotData::HairColorProperties() const
{
    const AvatarDatabase* database = AvatarDatabase::Instance();
    return database ? database->GetValidItemWithID(hairColor, AvatarSlot::HairColor) : nullptr;
}

const AvatarItemProperties* PlayerAvatarSlotData::EyeColorProperties() const
{
    const AvatarDatabase* database = AvatarDatabase::Instance();
    return database ? database->GetValidItemWithID(eyeColor, AvatarSlot::EyeColor) : nullptr;
}

// Without a catalogue item the avatar is drawn white rather than not at all.
glm::vec4 PlayerAvatarSlotData::GetSkinColor() const
{
    auto* item = SkinColorProperties();
    return item ? item->SkinColor() : WHITE;
}
glm::vec4 PlayerAvatarSlotData::GetSkinShadowColor() const
{
    // Base, shadow and nose colours are all read from the one skin colour item, so they change
    // together.
    auto* item = SkinColorProperties();
    return item ? item->SkinColorShadow() : WHITE;
}
glm::vec4 PlayerAvatarSlotData::GetSkinNoseColor() const
{
    auto* item = SkinColorProperties();
    return item ? item->SkinNoseColor() : WHITE;
}
glm::vec4 PlayerAvatarSlotData::GetHairColor() const
{
    auto* item = HairColorProperties();
    return item ? item->HairColor() : WHITE;
}
glm::vec4 PlayerAvatarSlotData::GetHairColorShadow() const
{
    auto* item = HairColorProperties();
    return item ? item->HairColorShadow() : WHITE;
}
glm::vec4 PlayerAvatarSlotData::GetEyebrowColor() const
{
    // Eyebrows take their colour from the hair colour item; the faceEyebrows slot plays no part in
    // it.
    auto* item = HairColorProperties();
    return item ? item->HairEyebrowColor() : WHITE;
}
glm::vec4 PlayerAvatarSlotData::GetEyeColor() const
{
    auto* item = EyeColorProperties();
    return item ? item->EyeColor() : WHITE;
}
glm::vec4 PlayerAvatarSlotData::GetEyeShadowColor() const
{
    // Comes from the eye colour item, not from the skin's shadow colour.
    auto* item = EyeColorProperties();
    return item ? item->EyeColorShadow() : WHITE;
}
