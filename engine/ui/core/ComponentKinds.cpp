#include "engine/ui/core/ComponentKinds.h"

#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/RectMask2D.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/effects/MeshModifier.h"
#include "engine/ui/events/RaycastFilter.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutElementSource.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <bit>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace engine::ui {

namespace {

constexpr int KIND_COUNT = 11;

// What one concrete type is: its kinds and, per kind, where the kind's class sits in it (a fixed
// distance from the Component part for a given concrete type).
struct TypeEntry {
    const std::type_info* type = nullptr;
    std::uint32_t kinds = 0;
    std::ptrdiff_t offsets[KIND_COUNT] = {};
};

TypeEntry Describe(const Component& component)
{
    TypeEntry entry;
    entry.type = &typeid(component);
    const char* base = reinterpret_cast<const char*>(&component);
    auto is = [&](const void* cast, ComponentKind kind) {
        if (!cast)
            return;
        entry.kinds |= kind;
        entry.offsets[std::countr_zero(static_cast<std::uint32_t>(kind))] = static_cast<const char*>(cast) - base;
    };
    is(dynamic_cast<const RectTransform*>(&component), KIND_RECT_TRANSFORM);
    is(dynamic_cast<const Canvas*>(&component), KIND_CANVAS);
    is(dynamic_cast<const CanvasGroup*>(&component), KIND_CANVAS_GROUP);
    is(dynamic_cast<const Graphic*>(&component), KIND_GRAPHIC);
    is(dynamic_cast<const RectMask2D*>(&component), KIND_RECT_MASK);
    is(dynamic_cast<const LayoutElementSource*>(&component), KIND_LAYOUT_SOURCE);
    is(dynamic_cast<const LayoutController*>(&component), KIND_LAYOUT_CONTROLLER);
    is(dynamic_cast<const LayoutGroup*>(&component), KIND_LAYOUT_GROUP);
    is(dynamic_cast<const LayoutElement*>(&component), KIND_LAYOUT_ELEMENT);
    is(dynamic_cast<const MeshModifier*>(&component), KIND_MESH_MODIFIER);
    is(dynamic_cast<const RaycastFilter*>(&component), KIND_RAYCAST_FILTER);
    return entry;
}

// Types by the address of their type_info, open addressing. A program has a few dozen component
// types; should it have more than the table holds, the rest are described at each call.
constexpr std::size_t TABLE_SIZE = 256;
constexpr std::size_t MAX_PROBES = 16;

struct Table {
    TypeEntry entries[TABLE_SIZE];
};

thread_local Table table;

// The entry of the component's type, made on first sight; null when the table has no room for it.
const TypeEntry* Cached(const Component& component)
{
    const std::type_info* type = &typeid(component);
    auto hash = reinterpret_cast<std::uintptr_t>(type);
    std::size_t slot = static_cast<std::size_t>((hash >> 4) ^ (hash >> 12)) % TABLE_SIZE;
    for (std::size_t probe = 0; probe < MAX_PROBES; ++probe, slot = (slot + 1) % TABLE_SIZE) {
        TypeEntry& entry = table.entries[slot];
        if (entry.type == type)
            return &entry;
        if (!entry.type) {
            entry = Describe(component);
            return &entry;
        }
    }
    return nullptr;
}

void* Convert(const Component& component, const TypeEntry& entry, ComponentKind kind)
{
    if (!(entry.kinds & kind))
        return nullptr;
    auto* base = reinterpret_cast<char*>(const_cast<Component*>(&component));
    return base + entry.offsets[std::countr_zero(static_cast<std::uint32_t>(kind))];
}

} // namespace

std::uint32_t ComponentKinds::Of(const Component& component)
{
    if (const TypeEntry* entry = Cached(component))
        return entry->kinds;
    return Describe(component).kinds;
}

static_assert(std::is_final_v<RectTransform>, "found by its exact type");

Component* ComponentKinds::FindRectTransformAmong(const GameObject& object)
{
    for (const auto& component : object.Components()) {
        // The class is final: its own type is the one to look for.
        if (&typeid(*component) == &typeid(RectTransform))
            return component.get();
        if (void* found = Interface(*component, KIND_RECT_TRANSFORM))
            return static_cast<RectTransform*>(found);
    }
    return nullptr;
}

const ComponentSummary* ComponentKinds::SummaryOf(const GameObject& object)
{
    const RectTransform* element = FindRectTransform(object);
    return element ? &element->Summary() : nullptr;
}

void* ComponentKinds::Interface(const Component& component, ComponentKind kind)
{
    if (const TypeEntry* entry = Cached(component))
        return Convert(component, *entry, kind);
    return Convert(component, Describe(component), kind);
}

} // namespace engine::ui
