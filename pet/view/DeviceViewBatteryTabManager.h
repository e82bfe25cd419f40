#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"

class DeviceBatteryTab;

// Offers a device model's battery tab: while the device shows its start screen, it makes the tab
// from "Devices/BatteryTab" under the model's tab root; the tab then stays until the model goes.
// Zoomed in, the tab's pull runs past the frame's edge, so the first time the tab's device is focused
// with the tab still in, a zoomed-in view is zoomed out (the view a first device is pulled in), and
// the pull zooms it back in.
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
    void OnDestroyed() override;

private:
    void FrameTab();
    void OnBatteryTabPulled(int deviceIndex);

    engine::Ref<engine::GameObject> _tabRoot;
    engine::Ref<::Device> _device;
    engine::Ref<DeviceBatteryTab> _batteryTab;
    bool _hasFramedTab = false;
    bool _zoomedOutForTab = false;
};
