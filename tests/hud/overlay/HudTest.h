#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "hud/buttons/RegisterHudButtonTypes.h"
#include "hud/buttons/UIButton.h"
#include "pet/view/DeviceHaptics.h"
#include "tests/pet/DeviceSceneTest.h"

#include <string>

// The device scene with a HUD canvas: UI elements are built under an inactive holder so that their
// authored references can be set before their creation hooks run; haptics and sounds are recorded.
class HudTest : public DeviceSceneTest {
protected:
    void SetUp() override
    {
        DeviceSceneTest::SetUp();
        RegisterHudButtonTypes();
        *DeviceHaptics::Backend = [this](DeviceHaptics::Impact impact) {
            if (impact == DeviceHaptics::Impact::Light)
                ++lightHaptics;
        };
        canvas = &engine::GameObject::Create("HUD").AddComponent<engine::ui::Canvas>();
    }

    void TearDown() override
    {
        *DeviceHaptics::Backend = nullptr;
        DeviceSceneTest::TearDown();
    }

    // An element under the canvas (or `parent`), not yet switched on.
    engine::GameObject& Element(const std::string& name, engine::Transform* parent = nullptr, glm::vec2 position = { 0, 0 })
    {
        engine::GameObject& object = engine::GameObject::Create(name, parent ? *parent : canvas->transform());
        object.SetActive(false);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchoredPosition(position);
        return object;
    }

    // A UIButton with its face and canvas group, switched on.
    UIButton& MakeButton(const std::string& name = "Button", engine::Transform* parent = nullptr)
    {
        engine::GameObject& object = Element(name, parent);
        object.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& face = engine::GameObject::Create("Face", object.transform());
        auto& faceRect = face.AddComponent<engine::ui::RectTransform>();
        faceRect.SetAnchoredPosition({ 5, 40 });
        auto& button = object.AddComponent<UIButton>();
        ReferenceSetter::Set(button, "_buttonTransform", faceRect);
        object.SetActive(true);
        return button;
    }

    // A pointer event of `pointer`, over `over` (or over nothing).
    static engine::ui::PointerEventData Pointer(int pointer, const engine::GameObject* over)
    {
        engine::ui::PointerEventData data;
        data.pointerId = pointer;
        data.pointerCurrentRaycast.gameObject = engine::Ref(over);
        return data;
    }

    int Count(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

    engine::ui::Canvas* canvas = nullptr;
    int lightHaptics = 0;
};
