#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <exception>
#include <string>
#include <vector>

namespace engine::ui {

// Sends one callback to the components of an object that implement a handler interface.
class ExecuteEvents {
public:
    // Calls `call(handler)` on every enabled component of `object` (active in the hierarchy) that is a
    // Handler; a throwing handler is logged and the others still run. True when any was called.
    template<typename Handler, typename Call> static bool Execute(GameObject* object, Call&& call)
    {
        if (!object || !object->activeInHierarchy())
            return false;
        // Handlers may add or remove components: walk a snapshot, by reference.
        std::vector<Ref<Component>> snapshot;
        for (const auto& component : object->Components())
            if (dynamic_cast<Handler*>(component.get()))
                snapshot.emplace_back(component.get());
        bool any = false;
        for (const auto& reference : snapshot) {
            Component* component = reference.Get();
            if (!component || !component->isActiveAndEnabled())
                continue;
            any = true;
            try {
                call(*dynamic_cast<Handler*>(component));
            } catch (const std::exception& exception) {
                Log::Error(std::string("[EventSystem] A handler threw: ") + exception.what(), component);
            } catch (...) {
                Log::Error("[EventSystem] A handler threw", component);
            }
        }
        return any;
    }

    // The first object at or above `start` with an enabled Handler, or null.
    template<typename Handler> static GameObject* GetEventHandler(GameObject* start)
    {
        for (GameObject* at = start; at; at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr) {
            for (const auto& component : at->Components())
                if (dynamic_cast<Handler*>(component.get()) && component->isActiveAndEnabled())
                    return at;
        }
        return nullptr;
    }

    // Sends to the first object at or above `start` that handles it; returns that object or null.
    template<typename Handler, typename Call> static GameObject* ExecuteHierarchy(GameObject* start, Call&& call)
    {
        GameObject* target = GetEventHandler<Handler>(start);
        if (target)
            Execute<Handler>(target, call);
        return target;
    }
};

} // namespace engine::ui
