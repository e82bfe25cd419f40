#pragma once

#include "engine/core/Forward.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Named properties of component types that clips and timelines may animate through setters
// ("CanvasGroup" "alpha", "Image" "color", "SpriteRenderer" "material._Range"). The folder that owns
// a component registers them from its RegisterTypes function. A clip property with no registered setter
// falls back to the component's serialised float or vector field of that name.
class AnimatedProperties {
public:
    // A property's current value and its setter; a float property uses the first channel only.
    struct Entry {
        std::string typeName;         // the component type name used in clips
        std::string name;             // the property, or the prefix of a family
        bool family = false;          // `name` is a prefix; the rest of the clip's name is passed on
        int channels = 1;             // 1 for a float, 2..4 for a vector or colour
        std::function<bool(const Component&)> accepts;
        std::function<glm::vec4(Component&, std::string_view suffix)> get;
        std::function<void(Component&, std::string_view suffix, const glm::vec4&)> set;
    };

    template<typename T>
    static void RegisterFloat(
        std::string_view typeName, std::string_view property, std::function<float(const T&)> get, std::function<void(T&, float)> set)
    {
        auto entry = Make<T>(typeName, property, false, 1);
        entry->get = [get](Component& component, std::string_view) { return glm::vec4(get(static_cast<const T&>(component)), 0, 0, 0); };
        entry->set = [set](Component& component, std::string_view, const glm::vec4& value) { set(static_cast<T&>(component), value.x); };
        Add(std::move(entry));
    }

    // A vector or colour of `channels` components; clips name its channels "name.x" or "name.r" and so on.
    template<typename T>
    static void RegisterVector(std::string_view typeName, std::string_view property, int channels, std::function<glm::vec4(const T&)> get,
        std::function<void(T&, const glm::vec4&)> set)
    {
        auto entry = Make<T>(typeName, property, false, channels);
        entry->get = [get](Component& component, std::string_view) { return get(static_cast<const T&>(component)); };
        entry->set = [set](Component& component, std::string_view, const glm::vec4& value) { set(static_cast<T&>(component), value); };
        Add(std::move(entry));
    }

    // Floats named by a prefix and a free rest ("material." + a shader property name).
    template<typename T>
    static void RegisterFloatFamily(std::string_view typeName, std::string_view prefix,
        std::function<float(const T&, std::string_view)> get, std::function<void(T&, std::string_view, float)> set)
    {
        auto entry = Make<T>(typeName, prefix, true, 1);
        entry->get = [get](Component& component, std::string_view suffix) {
            return glm::vec4(get(static_cast<const T&>(component), suffix), 0, 0, 0);
        };
        entry->set = [set](Component& component, std::string_view suffix, const glm::vec4& value) {
            set(static_cast<T&>(component), suffix, value.x);
        };
        Add(std::move(entry));
    }

    // The entry for `property` on this component, or null; `suffix` receives a family's rest.
    static const Entry* Find(const Component& component, std::string_view property, std::string& suffix);
    // Whether some entry was registered under this type name for this component's type.
    static bool IsRegisteredAs(const Component& component, std::string_view typeName);

private:
    template<typename T> static std::unique_ptr<Entry> Make(std::string_view typeName, std::string_view name, bool family, int channels)
    {
        auto entry = std::make_unique<Entry>();
        entry->typeName = std::string(typeName);
        entry->name = std::string(name);
        entry->family = family;
        entry->channels = channels;
        entry->accepts = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
        return entry;
    }
    static void Add(std::unique_ptr<Entry> entry);
};

} // namespace engine
