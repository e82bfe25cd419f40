#pragma once

#include "phone/shop/PhonePurchaseState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <array>
#include <initializer_list>
#include <vector>

// The controls a shop shows for each purchase state: every control of every state is hidden, then
// those of the state are shown. A control may serve several states (a shared locked marker).
class PhonePurchaseStatePanels {
public:
    void Set(PhonePurchaseState state, std::initializer_list<engine::GameObject*> controls)
    {
        auto& slot = _controls[static_cast<std::size_t>(state)];
        slot.clear();
        for (engine::GameObject* control : controls)
            slot.push_back(engine::Ref<engine::GameObject>(control));
    }

    void HideAll() const
    {
        for (const auto& slot : _controls)
            for (const auto& control : slot)
                if (engine::GameObject* object = control.Get())
                    object->SetActive(false);
    }

    void Show(PhonePurchaseState state) const
    {
        HideAll();
        for (const auto& control : _controls[static_cast<std::size_t>(state)])
            if (engine::GameObject* object = control.Get())
                object->SetActive(true);
    }

private:
    std::array<std::vector<engine::Ref<engine::GameObject>>, 5> _controls;
};
