#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Templates.h"

// The modal panels' shared way of showing a window: the hidden template is switched on, copied under
// its own parent as the last child (drawn over any window already open; the copy's creation hook runs
// during the copy) and switched off again. No queue and no limit: every call opens a window.
class ModalTemplate {
public:
    // The copy's window component, or null (with nothing opened) when the template is missing.
    template<typename T> static T* Show(const engine::Ref<T>& modalTemplate)
    {
        if (!modalTemplate)
            return nullptr;
        engine::GameObject& original = modalTemplate->gameObject();
        original.SetActive(true);
        engine::GameObject& copy = engine::Instantiate(original, original.transform().parent());
        copy.transform().SetAsLastSibling();
        original.SetActive(false);
        return copy.GetComponent<T>();
    }
};
