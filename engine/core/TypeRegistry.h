#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// Component types by name, so that templates, scenes and copies can create them.
// Each folder registers its types once, from its RegisterTypes function.
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template<typename T> static void Register(std::string_view name)
    {
        Register(name, typeid(T), [] {
            auto component = std::make_unique<T>();
            Component::DeclareFrameHooks(*component);
            return std::unique_ptr<Component>(std::move(component));
        });
    }
    static void Register(std::string_view name, std::type_index type, Factory factory);

    // A new component of the named type, or null when no such type is registered.
    static std::unique_ptr<Component> Create(std::string_view name);
    static std::unique_ptr<Component> Create(std::type_index type);
    // The registered name of a type, or empty.
    static std::string_view NameOf(std::type_index type);
    // The registered name of a type, or its C++ name when it has none (for messages).
    static std::string DisplayNameOf(std::type_index type);
    static bool IsRegistered(std::string_view name);
};

} // namespace engine
