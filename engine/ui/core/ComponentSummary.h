#pragma once

#include "engine/core/Forward.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Forward.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::ui {

// What the components of one object are to the UI (see ComponentKinds), read once and kept until the
// object's component list changes. Components are only ever appended or taken out, so the list is the
// same exactly while its length and the id of its last component are: ids are never reused.
class ComponentSummary {
public:
    struct Entry {
        Component* component = nullptr;
        std::uint32_t kinds = 0;
        // The component as these interfaces, or null when it is not one.
        LayoutElementSource* source = nullptr;
        LayoutController* controller = nullptr;
    };

    // Reads the list again when it changed since the last call.
    void Refresh(const GameObject& object)
    {
        if (!Matches(object))
            Read(object);
    }

    // The kinds of all the components together.
    std::uint32_t kinds() const { return _kinds; }
    const std::vector<Entry>& entries() const { return _entries; }
    // Whether a component of the kind is there and enabled.
    bool HasEnabled(std::uint32_t kind) const;

private:
    bool Matches(const GameObject& object) const;
    void Read(const GameObject& object);

    std::size_t _count = static_cast<std::size_t>(-1);
    ObjectId _last;
    std::uint32_t _kinds = 0;
    std::vector<Entry> _entries;
};

inline bool ComponentSummary::Matches(const GameObject& object) const
{
    const auto& components = object.Components();
    if (components.size() != _count)
        return false;
    return _count == 0 || components.back()->Id() == _last;
}

} // namespace engine::ui
