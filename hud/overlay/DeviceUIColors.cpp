/*
 * Builds the set of theme colours the HUD is painted with, either from a device's colour data or
 * from the catalogue defaults. From starts with a default set and overwrites it only once colour
 * data is found, so its result is complete on each path. Find then picks one field of such a set
 * by its UIColor value.
 */
#include "hud/overlay/DeviceUIColors.h"

#include "data/catalogues/DeviceSkinColors.h"
#include "pet/device/Device.h"

DeviceUIColors::DeviceUIColors()
    : backgroundLight(DeviceSkinColors::DEFAULT_UI_BACKGROUND_LIGHT)
    , backgroundDark(DeviceSkinColors::DEFAULT_UI_BACKGROUND_DARK)
    , buttonLight(DeviceSkinColors::DEFAULT_UI_BUTTON_LIGHT)
    , buttonDark(DeviceSkinColors::DEFAULT_UI_BUTTON_DARK)
    , icon(DeviceSkinColors::DEFAULT_UI_ICON)
{
}

DeviceUIColors DeviceUIColors::From(const Device* device)
{
    DeviceUIColors colors;
    const Device::ColorData* data = device ? device->Colors() : nullptr;
    // A device that has no colour data gets the same default set as no device at all.
    if (!data)
        return colors;
    colors.backgroundLight = data->UIBackgroundColorLight();
    colors.backgroundDark = data->UIBackgroundColorDark();
    colors.buttonLight = data->UIButtonColorLight();
    colors.buttonDark = data->UIButtonColorDark();
    colors.icon = data->IconColor();
    return colors;
}

// The pointer leads into this object: it shows later changes to the field and must not outlive the
// set.
const glm::vec4* DeviceUIColors::Find(UIColor color) const
{
    switch (color) {
    case UIColor::BackgroundLight: return &backgroundLight;
    case UIColor::BackgroundDark: return &backgroundDark;
    case UIColor::ButtonLight: return &buttonLight;
    case UIColor::ButtonDark: return &buttonDark;
    case UIColor::Icon: return &icon;
    case UIColor::None: break;
    }
    // Scene data stores the colour as an integer, so a value outside the enum can arrive here; it
    // ends up null, just as None does.
    return nullptr;
}
