#include "data/catalogues/DeviceSkinProperties.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/SkinTexture.h"

#include <algorithm>

const DeviceBasicSkin& DeviceSkinProperties::Skin() const
{
    if (_useCustomSkin)
        return _customSkin;
    if (const DeviceDatabase* database = DeviceDatabase::Instance()) {
        // The empty slot's placeholder asks for the default on purpose; that is no invalid skin.
        if (_basicSkin == PLACEHOLDER_BASIC_SKIN)
            return database->DefaultBasic();
        return database->GetBasicFromID(_basicSkin);
    }
    // Used when there is no catalogue; being static, it outlives the returned reference.
    static const DeviceBasicSkin missing;
    return missing;
}

bool DeviceSkinProperties::IsBasicSkinValid() const
{
    const DeviceDatabase* database = DeviceDatabase::Instance();
    return database && database->DoesBasicExist(_basicSkin);
}

bool DeviceSkinProperties::IsAvailableInGame() const
{
    return _parentItem && _parentItem->IsAvailableInGame() && Skin().IsAvailableInGame();
}

bool DeviceSkinProperties::IsObtainableFromGift() const
{
    // IsAvailableInGame comes first because it also proves _parentItem is not null.
    return IsAvailableInGame() && _parentItem->IsObtainableFromGift() && Skin().IsObtainableFromGift();
}

bool DeviceSkinProperties::IsBuyable() const { return _parentItem && _parentItem->IsBuyable() && Skin().IsBuyable(); }

// A device at 100 with a base skin at 10 costs 110; without a link only the 10 remains.
std::int32_t DeviceSkinProperties::BuyPrice() const { return (_parentItem ? _parentItem->BasePrice() : 0) + Skin().Price(); }

std::int32_t DeviceSkinProperties::LevelRequirement() const
{
    // The stricter side wins: levels 5 and 3 give 5.
    return std::max(_parentItem ? _parentItem->LevelRequirement() : 0, Skin().RequiredLevel());
}

std::shared_ptr<const ::SkinTexture> DeviceSkinProperties::SkinTexture() const
{
    const std::string& path = SkinMaterialPath();
    if (path.empty())
        return nullptr;
    return ::SkinTexture::Load(path);
}

const DeviceSkinProperties::Colors& DeviceSkinProperties::SkinColors() const
{
    // The shared pointer is held here so the texture stays alive while its raw pointer is in use.
    auto texture = SkinTexture();
    _skinColors.SetTextureColors(texture.get());
    return _skinColors;
}

const DeviceSkinProperties& DeviceSkinProperties::None()
{
    static const DeviceProperties device = DeviceProperties::Placeholder("none");
    static const DeviceSkinProperties skin = [] {
        DeviceSkinProperties none;
        none._id = "none";
        none._basicSkin = PLACEHOLDER_BASIC_SKIN;
        // The device is a static built before this skin, so its address stays valid for the link.
        none._parentItem = &device;
        return none;
    }();
    return skin;
}
