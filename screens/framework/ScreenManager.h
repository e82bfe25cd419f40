#pragma once

#include "pet/device/AbstractScreenManager.h"

#include "engine/core/Ref.h"

// The per-device screen switcher: shows exactly one screen at a time, picks the first screen when the
// game starts and owns the screen's material and render path.
class ScreenManager : public AbstractScreenManager {
public:
    void GoToScreen(Screens screen) override;
    void Clear() override;
    void SetActive(bool active) override;
    void OnDeviceViewSetup(DeviceViewManager& viewManager) override;
    Screens CurrentScreenID() const override { return _currentScreenID; }
    bool IsGame() const override { return false; }
    engine::Material* Material() const override;

protected:
    Screens _currentScreenID = Screens::None;
    engine::Ref<engine::Material> _material;
};
