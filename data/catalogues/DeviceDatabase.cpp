/*
 * Answers lookups over the device and base-skin lists that a single shared loader provides. Skins
 * are fetched through DeviceProperties::GetSkin, which links each one to its device before its
 * availability is asked; the id lists are built on first request and kept. Const methods therefore
 * still write mutable state: the cached ids here and the link inside each skin.
 */
#include "data/catalogues/DeviceDatabase.h"

#include "data/catalogues/CatalogueLoader.h"
#include "data/save/PlayerData.h"

#include <algorithm>

namespace {

CatalogueLoader<DeviceDatabase>& Loader()
{
    // Constructed on the first call, so static initialisation order does not matter; Instance,
    // IsReady and Unload all share it.
    static CatalogueLoader<DeviceDatabase> loader(DeviceDatabase::RESOURCE_PATH, "DeviceDatabase");
    return loader;
}

bool Contains(const std::vector<std::string>& ids, std::string_view id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

} // namespace

DeviceDatabase* DeviceDatabase::Instance() { return Loader().Get(); }
bool DeviceDatabase::IsReady() { return Loader().IsReady(); }
void DeviceDatabase::Unload() { Loader().Unload(); }

const DeviceProperties* DeviceDatabase::GetDeviceFromIndex(int index) const
{
    // Negative values are rejected before the cast, which would otherwise turn -1 into a huge
    // index.
    if (index < 0 || index >= DeviceCount())
        return nullptr;
    return &_devices[static_cast<std::size_t>(index)];
}

int DeviceDatabase::GetPropertiesIndex(const DeviceProperties& device) const
{
    for (std::size_t i = 0; i < _devices.size(); ++i) {
        // Identity is by address, so a copy of a catalogue device does not match, even with the
        // same id.
        if (&_devices[i] == &device)
            return static_cast<int>(i);
    }
    return 0;
}

const DeviceProperties::SkinProperties* DeviceDatabase::GetSkinFromID(std::string_view id) const
{
    for (const auto& device : _devices) {
        for (int i = 0; i < device.SkinCount(); ++i) {
            // Cannot be null, as i stays below SkinCount; the call also links the skin that is
            // returned.
            const auto* skin = device.GetSkin(i);
            if (skin->ID() == id)
                return skin;
        }
    }
    return nullptr;
}

const std::vector<std::string>& DeviceDatabase::ValidSkinIDs() const
{
    // Emptiness doubles as the "not built yet" mark. Once filled, the list is not rebuilt from
    // _devices, so it reflects the devices present at the first call.
    if (_validSkinIDs.empty()) {
        for (const auto& device : _devices) {
            for (int i = 0; i < device.SkinCount(); ++i)
                _validSkinIDs.push_back(device.GetSkin(i)->ID());
        }
    }
    return _validSkinIDs;
}

const std::vector<std::string>& DeviceDatabase::ValidBasicIDs() const
{
    if (_validBasicIDs.empty()) {
        for (const auto& basic : _basicSkins)
            _validBasicIDs.push_back(basic.ID());
    }
    return _validBasicIDs;
}

bool DeviceDatabase::DoesSkinExist(std::string_view id) const { return Contains(ValidSkinIDs(), id); }
bool DeviceDatabase::DoesBasicExist(std::string_view id) const { return Contains(ValidBasicIDs(), id); }

const DeviceDatabase::BasicSkin& DeviceDatabase::GetBasicFromID(std::string_view id) const
{
    for (const auto& basic : _basicSkins) {
        if (basic.ID() == id)
            return basic;
    }
    engine::Log::Info("Basic Skin '" + std::string(id) + "' is not valid. returning default");
    return DefaultBasic();
}

const DeviceDatabase::BasicSkin& DeviceDatabase::DefaultBasic() const
{
    if (_basicSkins.empty()) {
        // A static object keeps the returned reference valid after the call; its id is empty and
        // it is not available.
        static const BasicSkin missing;
        return missing;
    }
    return _basicSkins.front();
}

std::vector<std::string> DeviceDatabase::GetDefaultUnlockedIDs() const
{
    std::vector<std::string> ids;
    for (const auto& device : _devices) {
        for (int i = 0; i < device.SkinCount(); ++i) {
            const auto* skin = device.GetSkin(i);
            // Relies on the link made by GetSkin: an unlinked skin would report itself as
            // unavailable and be left out.
            if (skin->IsUnlockedByDefault())
                ids.push_back(skin->ID());
        }
    }
    return ids;
}

std::vector<const DeviceProperties::SkinProperties*> DeviceDatabase::GetAllGiftable() const
{
    std::vector<const DeviceProperties::SkinProperties*> giftable;
    for (const auto& device : _devices) {
        // The device's own flags rule out all its skins at once, before any of them is examined.
        if (!device.IsAvailableInGame() || !device.IsObtainableFromGift())
            continue;
        for (int i = 0; i < device.SkinCount(); ++i) {
            const auto* skin = device.GetSkin(i);
            if (skin->IsAvailableInGame() && skin->IsObtainableFromGift() && !PlayerData::Data().IsDeviceSkinUnlocked(skin->ID()))
                giftable.push_back(skin);
        }
    }
    return giftable;
}
