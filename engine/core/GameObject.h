#pragma once

#include "engine/core/Component.h"
#include "engine/core/Forward.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// A scene object: a name, a transform, components and children. Created in the active scene (or under
// a parent), destroyed at the end of the frame by Destroy. A template's prototype objects belong to no
// scene and never run hooks.
class GameObject final : public Object {
public:
    // A new, active object at the root of the active scene.
    static GameObject& Create(std::string name = "GameObject");
    // A new, active object under `parent` (its local pose is the identity).
    static GameObject& Create(std::string name, Transform& parent);
    // A prototype object outside every scene (templates).
    static std::unique_ptr<GameObject> CreatePrototype(std::string name);

    ~GameObject() override;

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const;
    bool IsPrototype() const;

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return _layer; }
    void SetLayer(int layer);
    // Counts the changes of any object's layer, for what keeps which objects are on which layer.
    static std::uint64_t layerChanges();
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    template<typename T, typename... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        std::unique_ptr<T> component(new T(std::forward<Args>(args)...));
        Component::DeclareFrameHooks(*component);
        return static_cast<T&>(Attach(std::move(component)));
    }
    // Adds a component made elsewhere (the type registry); its creation hooks run as for AddComponent.
    Component& Attach(std::unique_ptr<Component> component);

    template<typename T> T* GetComponent() const
    {
        for (const auto& component : _components) {
            if (component->_destroyed)
                continue;
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        }
        return nullptr;
    }
    template<typename T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->_destroyed)
                found.push_back(typed);
        return found;
    }
    template<typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (auto* own = GetComponent<T>())
            return own;
        for (const auto& child : _transform.Children())
            if (auto* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template<typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template<typename T> T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const Transform* at = &_transform; at; at = at->parent()) {
            const GameObject& object = at->gameObject();
            if (!includeInactive && !object.activeInHierarchy())
                continue;
            if (auto* found = object.GetComponent<T>())
                return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Whether Destroy was requested and not yet carried out.
    bool IsDestroyRequested() const { return _destroyRequested; }

    // The first active object with this name in the loaded scenes, or a '/'-path from a root.
    static GameObject* Find(std::string_view name);

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;

    explicit GameObject(std::string name);

    template<typename T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (auto* component : GetComponents<T>())
            found.push_back(component);
        for (const auto& child : _transform.Children())
            child->CollectInChildren(found, includeInactive);
    }

    std::string _name;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr; // roots only; children ask their root
    int _rootSlot = -1;      // roots only: the slot in the scene's root list
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isPrototype = false;
    bool _destroyRequested = false;
    int _layer = 0;
    std::string _tag = "Untagged";
};

template<typename T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }

// Destroys an object or component at the end of the frame (its OnDisable and OnDestroy run then);
// with a delay, at the end of the first frame at least that many scaled seconds later.
void Destroy(Object& object, float delaySeconds = 0);
// Destroys at once; for tests and prototypes, never from inside a hook of the object itself.
void DestroyImmediate(Object& object);
// Keeps a root object (or the root of `object`) across scene changes.
void DontDestroyOnLoad(GameObject& object);

} // namespace engine
