#pragma once

#include "engine/anim/Forward.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

// State behaviour types by the names that controllers use; each folder registers its own.
class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    template<typename T> static void Register(std::string_view name)
    {
        Register(name, [] { return std::make_unique<T>(); });
    }
    static void Register(std::string_view name, Factory factory);

    // A new behaviour of the named type, or null when no such type is registered.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

} // namespace engine
