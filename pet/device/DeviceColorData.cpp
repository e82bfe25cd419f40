/*
 * Answers colour queries by choosing, on every call, between the loaded skin and a fixed default.
 * Each getter hands a skin accessor and its fallback to one shared helper, which asks
 * UseDefaults() before it touches the manager. No colour is stored, so a getter needs no refresh
 * after a model change.
 */
#include "pet/device/DeviceColorData.h"

#include "data/catalogues/DeviceSkinColors.h"
#include "data/catalogues/DeviceSkinProperties.h"
#include "pet/view/DeviceViewManager.h"

DeviceColorData::DeviceColorData(const DeviceViewManager* viewManager)
    : _viewManager(viewManager)
{
}

bool DeviceColorData::UseDefaults() const
{
    // The null test comes first, so DeviceView() is not called through an empty reference.
    const DeviceViewManager* manager = _viewManager.Get();
    return !manager || !manager->DeviceView();
}

namespace {

using SkinColor = glm::vec4 (DeviceSkinColors::*)() const;

// The accessor is a member pointer, so one check serves all getters. `manager` must be the
// reference that `data` itself tests: a false UseDefaults() is the only thing that makes the
// dereference below valid.
glm::vec4 Pick(const DeviceColorData& data, const engine::Ref<DeviceViewManager>& manager, SkinColor color, const glm::vec4& fallback)
{
    if (data.UseDefaults())
        return fallback;
    return (manager->Properties().SkinColors().*color)();
}

} // namespace

glm::vec4 DeviceColorData::ScreenPixelColor() const
{
    // All accessors share one type, so the compiler would not notice a default paired with the
    // wrong colour.
    return Pick(*this, _viewManager, &DeviceSkinColors::Screen_Pixel, DeviceSkinColors::DEFAULT_SCREEN_PIXELS);
}

glm::vec4 DeviceColorData::ScreenBackgroundColor() const
{
    return Pick(*this, _viewManager, &DeviceSkinColors::Screen_Background, DeviceSkinColors::DEFAULT_SCREEN_BACKGROUND);
}

glm::vec4 DeviceColorData::UIBackgroundColorLight() const
{
    return Pick(*this, _viewManager, &DeviceSkinColors::UI_Background_Light, DeviceSkinColors::DEFAULT_UI_BACKGROUND_LIGHT);
}

glm::vec4 DeviceColorData::UIBackgroundColorDark() const
{
    return Pick(*this, _viewManager, &DeviceSkinColors::UI_Background_Dark, DeviceSkinColors::DEFAULT_UI_BACKGROUND_DARK);
}

glm::vec4 DeviceColorData::UIButtonColorLight() const
{
    return Pick(*this, _viewManager, &DeviceSkinColors::UI_Button_Light, DeviceSkinColors::DEFAULT_UI_BUTTON_LIGHT);
}

glm::vec4 DeviceColorData::UIButtonColorDark() const
{
    return Pick(*this, _viewManager, &DeviceSkinColors::UI_Button_Dark, DeviceSkinColors::DEFAULT_UI_BUTTON_DARK);
}

glm::vec4 DeviceColorData::IconColor() const
{
    return Pick(*this, _viewManager, &DeviceSkinColors::UI_Icon, DeviceSkinColors::DEFAULT_UI_ICON);
}
