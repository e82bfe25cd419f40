#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/events/PhysicsRaycaster.h"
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

    // A camera 3 units straight above the model whose pointers reach colliders through the event
    // system; `also` is put at the same pose.
    static engine::Camera& TouchCameraAbove(const DeviceView& model, engine::Camera* also = nullptr)
    {
        engine::Screen::SetSize(320, 240);
        auto& object = engine::GameObject::Create("Touch Camera");
        auto& camera = object.AddComponent<engine::Camera>();
        object.AddComponent<engine::ui::PhysicsRaycaster>();
        const glm::vec3 center = model.transform().position();
        for (engine::Camera* placed : { &camera, also }) {
            if (!placed)
                continue;
            placed->transform().SetPosition(center + glm::vec3(0, 3, 0));
            placed->transform().LookAt(center, glm::vec3(0, 0, 1));
        }
        return camera;
    }

    // Where on the screen a point of the model's top shows, given as shares of its footprint in x and z.
    static glm::vec2 ScreenPointOver(const engine::Camera& camera, const DeviceView& model, float u, float v)
    {
        const engine::Bounds footprint = model.ModelBounds(model.transform());
        const glm::vec3 spot(footprint.min().x + u * footprint.size().x, footprint.max().y, footprint.min().z + v * footprint.size().z);
        return glm::vec2(camera.WorldToScreenPoint(model.transform().TransformPoint(spot)));
    }

    static DeviceView* ModelOf(const Device& device) { return device.ViewManager()->DeviceView(); }

    std::vector<DeviceHaptics::Impact> impacts;
};
