#pragma once

#include "engine/core/Ref.h"
#include "pet/Forward.h"

#include <glm/glm.hpp>

// The seven colours the screen and the HUD use for one device (Device::ColorData): those of the
// current skin while a model is loaded (the skin texture is read again on every call), else the
// defaults.
class DeviceColorData {
public:
    explicit DeviceColorData(const DeviceViewManager* viewManager);

    // No model manager, or one without a model.
    bool UseDefaults() const;

    glm::vec4 ScreenPixelColor() const;
    glm::vec4 ScreenBackgroundColor() const;
    glm::vec4 UIBackgroundColorLight() const;
    glm::vec4 UIBackgroundColorDark() const;
    glm::vec4 UIButtonColorLight() const;
    glm::vec4 UIButtonColorDark() const;
    glm::vec4 IconColor() const;

private:
    engine::Ref<DeviceViewManager> _viewManager;
};
