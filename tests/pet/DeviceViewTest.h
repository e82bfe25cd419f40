#pragma once

#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "foundation/scenes/SceneTable.h"
#include "pet/view/DeviceHaptics.h"
#include "pet/view/DeviceView.h"
#include "pet/view/DeviceViewManager.h"
#include "tests/pet/DeviceSceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The main scene's devices with their real model managers: every model comes from its device scene
// of the game's assets, loaded through the scene manager. Haptic impacts are recorded.
class DeviceViewTest : public DeviceSceneTest {
protected:
    void SetUp() override
    {
        DeviceSceneTest::SetUp();
        SceneTable::Install();
        *DeviceHaptics::Backend = [this](DeviceHaptics::Impact impact) { impacts.push_back(impact); };
    }

    DeviceManager& MakeDevices(int visibleSlots)
    {
        UnlockSlots(visibleSlots);
        DeviceManager& manager = MakeScene<DeviceViewManager>();
        WaitForModels();
        return manager;
    }

    // Frames until no device waits for its model and every scale-in is over.
    void WaitForModels()
    {
        for (int frame = 0; frame < 300; ++frame) {
            Frame();
            bool busy = false;
            for (DeviceViewManager* view : engine::GameObject::Find("DeviceManager")->GetComponentsInChildren<DeviceViewManager>())
                busy = busy || view->IsLoading() || view->IsScalingIn();
            if (!busy)
                return;
        }
        ADD_FAILURE() << "the models did not arrive";
    }

    // A new, empty runtime with the scene table and the input object, for the next case of a table;
    // the run, its save and its event handlers stay.
    void RestartScene()
    {
        RestartRuntime();
        SceneTable::Install();
        engine::GameObject::Create("Input").AddComponent<PlayerInput>();
    }

    static DeviceView* ModelOf(const Device& device) { return device.ViewManager()->DeviceView(); }

    std::vector<DeviceHaptics::Impact> impacts;
};
