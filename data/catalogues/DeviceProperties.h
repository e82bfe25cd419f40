#pragma once

#include "data/catalogues/DeviceSkinProperties.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One device model of the device catalogue, with the skins it comes in.
class DeviceProperties {
public:
    using SkinProperties = DeviceSkinProperties;

    DeviceProperties();

    const std::string& ID() const { return _id; }
    bool IsAvailableInGame() const { return _isAvailableInGame; }
    bool IsObtainableFromGift() const { return _isObtainableFromGift; }
    bool IsBuyable() const { return _isBuyable; }
    std::int32_t BasePrice() const { return _basePrice; }
    std::int32_t LevelRequirement() const { return _requiredLevel; }
    int SkinCount() const { return static_cast<int>(_skins.size()); }

    // The skin at the index, linked to this device; null (with an error) outside the range.
    const SkinProperties* GetSkin(int index) const;
    // The skin's position; 0 when it is not one of this device's.
    int GetSkinIndex(const SkinProperties& skin) const;
    bool DoesSkinBelongToThisItem(std::string_view skinID) const;

    std::string IconPath() const;
    std::string LocalisationNamePath() const;
    std::string ScenePath() const { return GetScenePath(_id); }
    static std::string GetScenePath(std::string_view deviceID);

    // A record with the given id and no skins, for the placeholder of an empty slot.
    static DeviceProperties Placeholder(std::string id);

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_id", _id);
        visitor.Field("_isAvailableInGame", _isAvailableInGame);
        visitor.Field("_isObtainableFromGift", _isObtainableFromGift);
        visitor.Field("_isBuyable", _isBuyable);
        visitor.Field("_basePrice", _basePrice);
        visitor.Field("_requiredLevel", _requiredLevel);
        visitor.Field("_skins", _skins);
    }

private:
    std::string _id = "new-device-id";
    bool _isAvailableInGame = true;
    bool _isObtainableFromGift = true;
    bool _isBuyable = true;
    std::int32_t _basePrice = 0;
    std::int32_t _requiredLevel = 0;
    std::vector<SkinProperties> _skins;
};
