/*
 * Keeps one process-wide list of animatable properties, filled by registration and searched in
 * registration order to find the getter and setter for a component's property.
 */
#include "engine/anim/AnimatedProperties.h"

#include <vector>

namespace engine {

namespace {

// A function-local static is built on first use, so registration works even during static
// initialisation.
std::vector<std::unique_ptr<AnimatedProperties::Entry>>& Entries()
{
    static std::vector<std::unique_ptr<AnimatedProperties::Entry>> entries;
    return entries;
}

} // namespace

void AnimatedProperties::Add(std::unique_ptr<Entry> entry)
{
    auto& entries = Entries();
    // Registering the same property again replaces it, so RegisterTypes may run more than once.
    for (auto& existing : entries) {
        if (existing->typeName == entry->typeName && existing->name == entry->name && existing->family == entry->family) {
            // The old entry is destroyed here, so a pointer that Find returned for it earlier
            // dangles.
            existing = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

// The first accepted match wins, and a derived component also passes its base type's test. When
// nothing matches, `suffix` is left as it was.
const AnimatedProperties::Entry* AnimatedProperties::Find(const Component& component, std::string_view property, std::string& suffix)
{
    for (const auto& entry : Entries()) {
        if (entry->family) {
            // The name must be longer than the prefix: with "material.", "material._Range" yields
            // the suffix "_Range", while "material." alone does not match.
            if (property.size() > entry->name.size() && property.substr(0, entry->name.size()) == entry->name
                && entry->accepts(component)) {
                suffix = std::string(property.substr(entry->name.size()));
                return entry.get();
            }
        } else if (entry->name == property && entry->accepts(component)) {
            suffix.clear();
            return entry.get();
        }
    }
    return nullptr;
}

bool AnimatedProperties::IsRegisteredAs(const Component& component, std::string_view typeName)
{
    for (const auto& entry : Entries())
        if (entry->typeName == typeName && entry->accepts(component))
            return true;
    return false;
}

} // namespace engine
