#pragma once

#include "data/catalogues/DeviceBasicSkin.h"
#include "data/catalogues/DeviceProperties.h"

#include <string>
#include <string_view>
#include <vector>

// The read-only catalogue of device models, their skins and the base skins, loaded from the resource
// "device_database" on first use.
class DeviceDatabase {
public:
    using BasicSkin = DeviceBasicSkin;
    using DefaultBasicSkin = DeviceDefaultBasicSkin;

    static constexpr const char* RESOURCE_PATH = "device_database";
    // The skin of the first device slot of a new save.
    static constexpr const char* DeviceDefault = "zof-sunset";

    static DeviceDatabase* Instance();
    static bool IsReady();
    static void Unload();

    int DeviceCount() const { return static_cast<int>(_devices.size()); }
    // Null outside 0..DeviceCount()-1.
    const DeviceProperties* GetDeviceFromIndex(int index) const;
    // The device's position; 0 when it is not in the catalogue.
    int GetPropertiesIndex(const DeviceProperties& device) const;
    // The first skin with the id over all devices, linked to its device; null when none has it.
    const DeviceProperties::SkinProperties* GetSkinFromID(std::string_view id) const;

    // Every skin id (devices in order, each device's skins in order) and every base-skin id.
    const std::vector<std::string>& ValidSkinIDs() const;
    const std::vector<std::string>& ValidBasicIDs() const;
    bool DoesSkinExist(std::string_view id) const;
    bool DoesBasicExist(std::string_view id) const;
    // The id is not an existing skin id.
    bool IsSkinNone(std::string_view id) const { return !DoesSkinExist(id); }
    // The base skin with the id; otherwise the first one, with an information message.
    const BasicSkin& GetBasicFromID(std::string_view id) const;
    // The first base skin, which stands in for a missing one.
    const BasicSkin& DefaultBasic() const;
    const std::vector<DefaultBasicSkin>& BasicSkins() const { return _basicSkins; }

    // Ids of the available skins that a new player owns, in catalogue order.
    std::vector<std::string> GetDefaultUnlockedIDs() const;
    // The skins a gift may bring: available and obtainable from gifts, of a device that is too, and
    // not owned by the player yet.
    std::vector<const DeviceProperties::SkinProperties*> GetAllGiftable() const;

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_devices", _devices);
        visitor.Field("_basicSkins", _basicSkins);
    }

private:
    std::vector<DeviceProperties> _devices;
    std::vector<DefaultBasicSkin> _basicSkins;
    mutable std::vector<std::string> _validSkinIDs;
    mutable std::vector<std::string> _validBasicIDs;
};
