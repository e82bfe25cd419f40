#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class Device;
class DeviceBatteryTab;

// Offers a device model's battery tab: while the device shows its start screen, it makes the tab
// from "Devices/BatteryTab" under the model's tab root; the tab then stays until the model goes.
class DeviceViewBatteryTabManager : public AbstractBehaviour {
public:
    static constexpr const char* TAB_ROOT_NAME = "BatteryTabRoot";

    // Nothing for a skin the catalogue does not know. Without a tab root one is made at (-1, 0, 0),
    // with an error.
    void Setup(::Device* device, engine::Transform* tabRoot);

    // A tab exists.
    bool IsReady() const;
    DeviceBatteryTab* BatteryTab() const;
    engine::GameObject* TabRoot() const;

protected:
    void OnFrame() override;

private:
    engine::Ref<engine::GameObject> _tabRoot;
    engine::Ref<::Device> _device;
    engine::Ref<DeviceBatteryTab> _batteryTab;
};
