#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Forward.h"
#include "engine/ui/core/ComponentSummary.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine::ui {

class LayoutGroup;
class MeshModifier;
class RaycastFilter;
class RectMask2D;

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

// The class that each kind stands for.
template<typename T> struct KindOf;
template<> struct KindOf<RectTransform> {
    static constexpr ComponentKind value = KIND_RECT_TRANSFORM;
};
template<> struct KindOf<Canvas> {
    static constexpr ComponentKind value = KIND_CANVAS;
};
template<> struct KindOf<CanvasGroup> {
    static constexpr ComponentKind value = KIND_CANVAS_GROUP;
};
template<> struct KindOf<Graphic> {
    static constexpr ComponentKind value = KIND_GRAPHIC;
};
template<> struct KindOf<RectMask2D> {
    static constexpr ComponentKind value = KIND_RECT_MASK;
};
template<> struct KindOf<LayoutElementSource> {
    static constexpr ComponentKind value = KIND_LAYOUT_SOURCE;
};
template<> struct KindOf<LayoutController> {
    static constexpr ComponentKind value = KIND_LAYOUT_CONTROLLER;
};
template<> struct KindOf<LayoutGroup> {
    static constexpr ComponentKind value = KIND_LAYOUT_GROUP;
};
template<> struct KindOf<LayoutElement> {
    static constexpr ComponentKind value = KIND_LAYOUT_ELEMENT;
};
template<> struct KindOf<MeshModifier> {
    static constexpr ComponentKind value = KIND_MESH_MODIFIER;
};
template<> struct KindOf<RaycastFilter> {
    static constexpr ComponentKind value = KIND_RAYCAST_FILTER;
};

class ComponentKinds {
public:
    static std::uint32_t Of(const Component& component);

    // `component` as the class of `kind` (several kinds are interfaces beside Component), or null when it
    // is not one. The conversion is worked out once per concrete type, like the kinds.
    static void* Interface(const Component& component, ComponentKind kind);

    // `component` as a T, the class of a kind (see KindOf), or null.
    template<typename T> static T* As(const Component& component) { return static_cast<T*>(Interface(component, KindOf<T>::value)); }

    // The first RectTransform of `object`, or null; usually the first component, told by its type alone.
    // (A template only so that it is made where the class is complete.)
    template<typename Element = RectTransform> static Element* FindRectTransform(const GameObject& object)
    {
        const auto& components = object.Components();
        if (!components.empty() && &typeid(*components.front()) == &typeid(Element))
            return static_cast<Element*>(components.front().get());
        return static_cast<Element*>(FindRectTransformAmong(object));
    }
    // The summary of `object`'s components kept by its RectTransform, or null when it has none.
    static const ComponentSummary* SummaryOf(const GameObject& object);

    // The first component of `object` of the kind (a T), or null.
    template<typename T> static T* Find(const GameObject& object, ComponentKind kind)
    {
        if constexpr (std::is_same_v<T, RectTransform>)
            if (kind == KIND_RECT_TRANSFORM)
                return FindRectTransform(object);
        for (const auto& component : object.Components())
            if (void* found = Interface(*component, kind))
                return static_cast<T*>(found);
        return nullptr;
    }

    // The first component of `object` that is a T (the class of a kind), or null.
    template<typename T> static T* Find(const GameObject& object) { return Find<T>(object, KindOf<T>::value); }
    // Whether `object` has an enabled component of the kind.
    static bool HasEnabled(const GameObject& object, ComponentKind kind)
    {
        if (const ComponentSummary* summary = SummaryOf(object))
            return summary->HasEnabled(kind);
        for (const auto& component : object.Components())
            if ((Of(*component) & kind) && component->enabled())
                return true;
        return false;
    }
    // The kinds of all of `object`'s components together.
    static std::uint32_t KindsOf(const GameObject& object)
    {
        if (const ComponentSummary* summary = SummaryOf(object))
            return summary->kinds();
        std::uint32_t kinds = 0;
        for (const auto& component : object.Components())
            kinds |= Of(*component);
        return kinds;
    }
    // Calls visit(component, kinds) for each of `object`'s components, in order.
    template<typename Visit> static void ForEach(const GameObject& object, Visit&& visit)
    {
        if (const ComponentSummary* summary = SummaryOf(object)) {
            for (const ComponentSummary::Entry& entry : summary->entries())
                visit(*entry.component, entry.kinds);
            return;
        }
        for (const auto& component : object.Components())
            visit(*component, Of(*component));
    }

private:
    // The generic form of FindRectTransform, past its first look.
    static Component* FindRectTransformAmong(const GameObject& object);
};

} // namespace engine::ui
