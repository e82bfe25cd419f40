/*
 * Copies an object's component list into flat entries holding kinds and interface pointers, so
 * later queries need no casts. Read also stores the count and last id that Matches compares.
 */
#include "engine/ui/core/ComponentSummary.h"

#include "engine/core/GameObject.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/LayoutElementSource.h"

namespace engine::ui {

void ComponentSummary::Read(const GameObject& object)
{
    const auto& components = object.Components();
    const ObjectId last = components.empty() ? ObjectId {} : components.back()->Id();
    _count = components.size();
    _last = last;
    _kinds = 0;
    _entries.clear();
    for (const auto& component : components) {
        std::uint32_t kinds = ComponentKinds::Of(*component);
        _kinds |= kinds;
        _entries.push_back({ component.get(), kinds, ComponentKinds::As<LayoutElementSource>(*component),
            ComponentKinds::As<LayoutController>(*component) });
    }
}

bool ComponentSummary::HasEnabled(std::uint32_t kind) const
{
    // The union rules out an absent kind without a walk.
    if (!(_kinds & kind))
        return false;
    // Enabled is asked live: toggling it leaves the list unchanged and so causes no new Read.
    for (const Entry& entry : _entries)
        if ((entry.kinds & kind) && entry.component->enabled())
            return true;
    return false;
}

} // namespace engine::ui
