#pragma once

#include "engine/core/Component.h"

#include <utility>
#include <vector>

namespace Brackle::Localisation {

// What a processor remembers of each component as authored, for the fallback when a term has no
// usable value in a language. Objects hold a handful of components, so a list will do.
template<typename Value> class LocalizerAuthoredValues {
public:
    void Remember(const engine::Component& component, Value value)
    {
        for (auto& entry : _values) {
            if (entry.first == component.Id()) {
                entry.second = std::move(value);
                return;
            }
        }
        _values.emplace_back(component.Id(), std::move(value));
    }

    // Null for a component whose init handler never ran (added after the Localizer).
    const Value* Find(const engine::Component& component) const
    {
        for (const auto& entry : _values) {
            if (entry.first == component.Id())
                return &entry.second;
        }
        return nullptr;
    }

private:
    std::vector<std::pair<engine::ObjectId, Value>> _values;
};

} // namespace Brackle::Localisation
