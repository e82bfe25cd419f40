/*
 * Turns a component's runtime type into a bit mask of the UI kinds it belongs to. The first query
 * for a type on a thread runs the full set of dynamic casts and stores the mask; later queries
 * find it by a linear search of that thread's own list, which therefore needs no lock.
 */
#include "engine/ui/ComponentKinds.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutElementSource.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace engine::ui {

std::uint32_t ComponentKinds::Of(const Component& component)
{
    // Few component types exist; a short list searched by type identity beats a hash of the name.
    static thread_local std::vector<std::pair<const std::type_info*, std::uint32_t>> known;
    // For a polymorphic object this is the most derived type, so a subclass gets its own entry.
    const std::type_info* type = &typeid(component);
    for (const auto& [entry, kinds] : known)
        if (entry == type)
            return kinds;
    std::uint32_t kinds = 0;
    auto is = [&](auto* cast, ComponentKind kind) {
        if (cast)
            kinds |= kind;
    };
    // The casts are independent and their bits add up: passing both the controller (64) and group
    // (128) casts gives 192.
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
    // A type that fits no kind is stored too, with 0, so its casts are not repeated.
    known.emplace_back(type, kinds);
    return kinds;
}

} // namespace engine::ui
