/*
 * Creates scene objects, hands each to its owner (the active scene, a parent transform, or the
 * caller for a prototype) and keeps a cached active-in-hierarchy flag per object. The scene
 * pointer and the prototype mark are read from the root, so a child's answer follows whatever tree
 * it hangs in. While a runtime exists, changes of activity, added components and destruction are
 * passed to it; without one, SetActive writes the flag itself and the destroy functions do
 * nothing.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <atomic>

namespace engine {

namespace {
// Of every run: a cache of one run only needs to see that the number moved.
std::atomic<std::uint64_t> layerChangeCount { 0 };
} // namespace

void GameObject::SetLayer(int layer)
{
    if (layer == _layer)
        return;
    _layer = layer;
    // Relaxed order is enough because the number publishes no other data. Setting the layer an
    // object already has returns earlier, so it does not invalidate caches.
    layerChangeCount.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t GameObject::layerChanges() { return layerChangeCount.load(std::memory_order_relaxed); }

GameObject::GameObject(std::string name)
    : _name(std::move(name))
    , _transform(*this)
{
}

GameObject::~GameObject()
{
    // Children first, then components, so no component outlives the objects below it.
    _transform._children.clear();
    _components.clear();
}

GameObject& GameObject::Create(std::string name)
{
    auto& runtime = Runtime::Current();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& result = *object;
    runtime.ActiveScene().Attach(std::move(object));
    // A root has no parent to hold it back, so it is active at once; the constructor leaves the
    // flag false.
    result._activeInHierarchy = true;
    return result;
}

GameObject& GameObject::Create(std::string name, Transform& parent)
{
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& result = *object;
    parent.AttachChild(std::move(object));
    // Under an inactive parent the new object has activeSelf true but activeInHierarchy false.
    result._activeInHierarchy = parent.gameObject().activeInHierarchy();
    return result;
}

std::unique_ptr<GameObject> GameObject::CreatePrototype(std::string name)
{
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    object->_isPrototype = true;
    return object;
}

Scene* GameObject::scene() const
{
    const Transform& root = const_cast<Transform&>(_transform).root();
    return root.gameObject()._scene;
}

bool GameObject::IsPrototype() const
{
    const Transform& root = const_cast<Transform&>(_transform).root();
    return root.gameObject()._isPrototype;
}

bool GameObject::activeInHierarchy() const { return _activeInHierarchy; }

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    // A parentless scene object counts as having an active parent, a prototype root as having an
    // inactive one, so SetActive(true) never activates a prototype. Under an inactive parent,
    // going from false to true changes only activeSelf: nowActive stays false, equals the cached
    // flag, and the runtime is not called.
    bool parentActive = _transform.parent() ? _transform.parent()->gameObject().activeInHierarchy() : !IsPrototype();
    bool nowActive = active && parentActive;
    if (nowActive == _activeInHierarchy)
        return;
    if (!Runtime::Exists()) {
        _activeInHierarchy = nowActive;
        return;
    }
    if (nowActive)
        Runtime::Current().Activate(*this);
    else
        Runtime::Current().Deactivate(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& result = *component;
    result._gameObject = this;
    _components.push_back(std::move(component));
    // The back pointer and the list entry are in place before the runtime hears of the component.
    // On a prototype it is only stored.
    if (Runtime::Exists() && !IsPrototype())
        Runtime::Current().ComponentAdded(result);
    return result;
}

namespace {

GameObject* FindActiveByName(GameObject& object, std::string_view name)
{
    // An inactive object hides its whole subtree. The search is depth first, a parent before its
    // children.
    if (!object.activeInHierarchy())
        return nullptr;
    if (object.Name() == name)
        return &object;
    for (const auto& child : object.transform().Children())
        if (GameObject* found = FindActiveByName(*child, name))
            return found;
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(std::string_view name)
{
    auto roots = Runtime::Current().AllRoots();
    std::size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        // For "A/B/C" the head "A" must name an active root and "B/C" is looked up below it. If
        // that fails, the next root called "A" is tried.
        std::string_view head = name.substr(0, slash);
        for (GameObject* root : roots) {
            if (root->Name() != head || !root->activeInHierarchy())
                continue;
            if (Transform* found = root->transform().Find(name.substr(slash + 1)))
                if (found->gameObject().activeInHierarchy())
                    return &found->gameObject();
        }
        return nullptr;
    }
    for (GameObject* root : roots)
        if (GameObject* found = FindActiveByName(*root, name))
            return found;
    return nullptr;
}

void Destroy(Object& object, float delaySeconds)
{
    if (Runtime::Exists())
        Runtime::Current().RequestDestroy(object, delaySeconds);
}

void DestroyImmediate(Object& object)
{
    if (Runtime::Exists())
        Runtime::Current().DestroyNow(object);
}

void DontDestroyOnLoad(GameObject& object)
{
    GameObject& root = object.transform().root().gameObject();
    if (&root != &object)
        Log::Warning("[GameObject] DontDestroyOnLoad only works for root objects; keeping the root '" + root.Name() + "'");
    Runtime::Current().KeepAcrossScenes(root);
}

} // namespace engine
