#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>

namespace engine::ui {

// What a component is to the UI (a graphic, a layout source...), worked out once per concrete type, so
// that per-frame walks over many objects do not pay for failing dynamic casts.
enum ComponentKind : std::uint32_t {
    KIND_RECT_TRANSFORM = 1u << 0,
    KIND_CANVAS = 1u << 1,
    KIND_CANVAS_GROUP = 1u << 2,
    KIND_GRAPHIC = 1u << 3,
    KIND_RECT_MASK = 1u << 4,
    KIND_LAYOUT_SOURCE = 1u << 5,
    KIND_LAYOUT_CONTROLLER = 1u << 6,
    KIND_LAYOUT_GROUP = 1u << 7,
    KIND_LAYOUT_ELEMENT = 1u << 8,
    KIND_MESH_MODIFIER = 1u << 9,
    KIND_RAYCAST_FILTER = 1u << 10,
};

class ComponentKinds {
public:
    static std::uint32_t Of(const Component& component);

    // The first component of `object` of the kind (a T), or null.
    template<typename T>
    static T* Find(const GameObject& object, ComponentKind kind)
    {
        for (const auto& component : object.Components())
            if ((Of(*component) & kind))
                return dynamic_cast<T*>(component.get());
        return nullptr;
    }
    // Whether `object` has an enabled component of the kind.
    static bool HasEnabled(const GameObject& object, ComponentKind kind)
    {
        for (const auto& component : object.Components())
            if ((Of(*component) & kind) && component->enabled())
                return true;
        return false;
    }
};

} // namespace engine::ui
