/*
 * Implements a device model's access to its skins and the resource paths derived from its id.
 * GetSkin is the route that hands out a skin with its device link set; the searches by address or
 * id leave that link alone.
 */
#include "data/catalogues/DeviceProperties.h"

#include "data/vocabulary/EnumText.h"
#include "engine/core/Log.h"

// A new record starts with one default skin, which Placeholder clears again.
DeviceProperties::DeviceProperties()
    : _skins(1)
{
}

DeviceProperties DeviceProperties::Placeholder(std::string id)
{
    DeviceProperties device;
    device._id = std::move(id);
    device._skins.clear();
    return device;
}

const DeviceProperties::SkinProperties* DeviceProperties::GetSkin(int index) const
{
    if (index < 0 || index >= SkinCount()) {
        engine::Log::Error("[DeviceProperties] Skin at index '" + std::to_string(index) + "' does not exist!");
        return nullptr;
    }
    const SkinProperties& skin = _skins[static_cast<std::size_t>(index)];
    // Skins are stored by value, so a copied or moved device would leave old links behind; setting
    // the link on each fetch keeps it current.
    skin.ValidateWithParent(this);
    return &skin;
}

int DeviceProperties::GetSkinIndex(const SkinProperties& skin) const
{
    for (std::size_t i = 0; i < _skins.size(); ++i) {
        // Compares addresses, so a copy of a skin does not match.
        if (&_skins[i] == &skin)
            return static_cast<int>(i);
    }
    return 0;
}

bool DeviceProperties::DoesSkinBelongToThisItem(std::string_view skinID) const
{
    for (const auto& skin : _skins) {
        if (skin.ID() == skinID)
            return true;
    }
    return false;
}

std::string DeviceProperties::IconPath() const
{
    if (_skins.empty())
        return "DeviceThumbnails/" + _id + "-sunset";
    return GetSkin(0)->IconPath();
}

std::string DeviceProperties::LocalisationNamePath() const { return "devices/" + LowerCase(_id) + "/name"; }

std::string DeviceProperties::GetScenePath(std::string_view deviceID)
{
    return "Assets/_Game/Scenes/Devices/scene_device_" + std::string(deviceID);
}
