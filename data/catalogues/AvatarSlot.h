#pragma once

#include "foundation/EnumUtils.h"

#include <cstdint>

// A place on the avatar that an item fills. ItemColor is an item kind only: its items fit both ShirtColor
// and AccessoryColor. Invalid, All and None address no slot.
enum class AvatarSlot : std::int32_t {
    Invalid = -100,
    All = -2,
    None = -1,
    FrameBackground = 0,
    Hair = 1000,
    HairColor = 1001,
    FaceEyes = 2000,
    FaceEyebrows = 2001,
    FaceEars = 2002,
    FaceNose = 2003,
    FaceMouth = 2004,
    FaceHair = 2006,
    SkinColor = 3001,
    Shirt = 4000,
    ShirtColor = 4001,
    Accessory = 4500,
    AccessoryColor = 4501,
    EyeColor = 5000,
    ItemColor = 6000,
};

constexpr auto EnumEntries(AvatarSlot)
{
    using enum AvatarSlot;
    return std::to_array<EnumEntry<AvatarSlot>>({
        { Invalid, "Invalid" },
        { All, "All" },
        { None, "None" },
        { FrameBackground, "FrameBackground" },
        { Hair, "Hair" },
        { HairColor, "HairColor" },
        { FaceEyes, "FaceEyes" },
        { FaceEyebrows, "FaceEyebrows" },
        { FaceEars, "FaceEars" },
        { FaceNose, "FaceNose" },
        { FaceMouth, "FaceMouth" },
        { FaceHair, "FaceHair" },
        { SkinColor, "SkinColor" },
        { Shirt, "Shirt" },
        { ShirtColor, "ShirtColor" },
        { Accessory, "Accessory" },
        { AccessoryColor, "AccessoryColor" },
        { EyeColor, "EyeColor" },
        { ItemColor, "ItemColor" },
    });
}
