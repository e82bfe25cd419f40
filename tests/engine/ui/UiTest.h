#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UISystem.h"
#include "tests/support/RuntimeTest.h"

#include <glm/glm.hpp>

#include <string>

// A runtime with an 800 x 600 screen and helpers to build UI trees.
class UiTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        engine::Screen::SetSize(800, 600);
        engine::Screen::SetDpi(96);
    }

    // An overlay canvas at the root of the scene.
    engine::ui::Canvas& MakeCanvas(const std::string& name = "Canvas")
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        return object.AddComponent<engine::ui::Canvas>();
    }

    // A child element with the given layout.
    engine::ui::RectTransform& MakeElement(engine::Transform& parent, const std::string& name, glm::vec2 anchorMin = { 0.5f, 0.5f },
        glm::vec2 anchorMax = { 0.5f, 0.5f }, glm::vec2 pivot = { 0.5f, 0.5f }, glm::vec2 anchoredPosition = { 0, 0 },
        glm::vec2 sizeDelta = { 100, 100 })
    {
        engine::GameObject& object = engine::GameObject::Create(name, parent);
        auto& element = object.AddComponent<engine::ui::RectTransform>();
        element.SetAnchors(anchorMin, anchorMax);
        element.SetPivot(pivot);
        element.SetSizeDelta(sizeDelta);
        element.SetAnchoredPosition(anchoredPosition);
        return element;
    }

    // Scaling, placement, layout and meshes, as before a frame is drawn.
    void UpdateUi() { engine::ui::UISystem::Instance().UpdateCanvases(); }
};
