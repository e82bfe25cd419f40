#pragma once

#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

// Templates: prototype object trees read from assets/<path>.template.json, kept in the run's asset
// cache until the run ends.
class Templates {
public:
    // The prototype of a template, or null (warning) when the resource is missing or malformed.
    static GameObject* Load(std::string_view path);

    // Models (glTF files) are read by the renderer, which this library does not link: the run's
    // builder installs, for the current run, the function that turns a model's resource path into a
    // prototype tree, or null when missing.
    using ModelSource = std::function<std::unique_ptr<GameObject>(std::string_view path)>;
    static void SetModelSource(ModelSource source);
    // The prototype tree of a model, built once per path; null (logged) when no source is installed
    // or the model is missing.
    static GameObject* LoadModel(std::string_view path);
};

// Copies an object tree (a prototype or a live object) into the active scene, or under `parent`.
// The copy's creation hooks run during the call; references inside the copy point into the copy.
// The copy's root is named after the original with "(Clone)" appended.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr);

// Copies the component's whole object and returns the copy's matching component. A component whose
// type is not registered (or that is being destroyed) has no copy: that throws std::invalid_argument
// naming the type, before anything is copied.
Component& InstantiateComponent(const Component& component, Transform* parent = nullptr, bool worldPositionStays = false);

template<typename T>
T& Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false)
    requires std::is_base_of_v<Component, T>
{
    return static_cast<T&>(InstantiateComponent(component, parent, worldPositionStays));
}

} // namespace engine
