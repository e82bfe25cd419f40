/*
 * Maps component names to factories and types back to names, in two tables that Register fills
 * together. Creation by type first finds the type's name and then takes the same path as creation
 * by name. Unknown names and types give null or an empty name rather than an error.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

struct Registry {
    struct Entry {
        std::type_index type;
        TypeRegistry::Factory factory;
    };
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};

// Built on first use, so registration does not depend on the order of static initialization.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

// A repeated name or type replaces its entry. A type registered as "A" and then "B" can still be
// created by either name, but NameOf reports "B".
void TypeRegistry::Register(std::string_view name, std::type_index type, Factory factory)
{
    auto& registry = TheRegistry();
    registry.byName.insert_or_assign(std::string(name), Registry::Entry { type, std::move(factory) });
    registry.names.insert_or_assign(type, std::string(name));
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name)
{
    auto& registry = TheRegistry();
    auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : found->second.factory();
}

std::unique_ptr<Component> TypeRegistry::Create(std::type_index type)
{
    auto name = NameOf(type);
    return name.empty() ? nullptr : Create(name);
}

// The view points into the table and is valid until that type is registered again.
std::string_view TypeRegistry::NameOf(std::type_index type)
{
    auto& registry = TheRegistry();
    auto found = registry.names.find(type);
    return found == registry.names.end() ? std::string_view {} : std::string_view(found->second);
}

std::string TypeRegistry::DisplayNameOf(std::type_index type)
{
    if (auto name = NameOf(type); !name.empty())
        return std::string(name);
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

bool TypeRegistry::IsRegistered(std::string_view name) { return TheRegistry().byName.contains(name); }

} // namespace engine
