/*
 * Applies layers, tags, destruction and bounds to object trees. The enum overloads convert to a
 * number or text and hand over to the plain overloads, which use two recursive walks:
 * ForEachDescendant visits everything below an object, CollectWithTag only the active branches.
 * DestroyChildren goes through TransformExtensions, which in turn sends its layer calls back here.
 */
#include "foundation/extensions/SceneObjectExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "foundation/extensions/TransformExtensions.h"

#include <string>

namespace {

// Visits a child before its own children and never `object` itself. The child lists are being
// iterated meanwhile, so `visit` must not add, remove or reorder children.
template<typename F> void ForEachDescendant(const engine::GameObject& object, F&& visit)
{
    for (const auto& child : object.transform().Children()) {
        visit(*child);
        ForEachDescendant(*child, visit);
    }
}

void CollectWithTag(const engine::GameObject& object, std::string_view tag, std::vector<engine::GameObject*>& found)
{
    for (const auto& child : object.transform().Children()) {
        // An inactive child ends the search of its whole branch, so nothing beneath it is looked
        // at, whatever its tag.
        if (!child->activeInHierarchy())
            continue;
        if (child->CompareTag(tag))
            found.push_back(child.get());
        CollectWithTag(*child, tag, found);
    }
}

} // namespace

void SceneObjectExtensions::DestroyChildren(engine::GameObject& object, bool includeDisabled)
{
    TransformExtensions::DestroyChildren(object.transform(), includeDisabled);
}

void SceneObjectExtensions::SetLayerRecursively(engine::GameObject& object, Layers layer)
{
    // The cast picks the int overload; passing `layer` on unchanged would call this same function
    // without end.
    SetLayerRecursively(object, static_cast<int>(layer));
}

void SceneObjectExtensions::SetLayerRecursively(engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    SetChildrenLayer(object, layer);
}

void SceneObjectExtensions::SetChildrenLayer(engine::GameObject& object, Layers layer)
{
    SetChildrenLayer(object, static_cast<int>(layer));
}

void SceneObjectExtensions::SetChildrenLayer(engine::GameObject& object, int layer)
{
    ForEachDescendant(object, [layer](engine::GameObject& child) { child.SetLayer(layer); });
}

void SceneObjectExtensions::SetTagRecursively(engine::GameObject& object, Tags tag)
{
    SetTagRecursively(object, EnumUtils<Tags>::ToString(tag));
}

void SceneObjectExtensions::SetTagRecursively(engine::GameObject& object, std::string_view tag)
{
    object.SetTag(std::string(tag));
    SetChildrenTag(object, tag);
}

void SceneObjectExtensions::SetChildrenTag(engine::GameObject& object, Tags tag) { SetChildrenTag(object, EnumUtils<Tags>::ToString(tag)); }

void SceneObjectExtensions::SetChildrenTag(engine::GameObject& object, std::string_view tag)
{
    // The lambda keeps only a view of the text, which holds because the walk is finished before
    // this call returns.
    ForEachDescendant(object, [tag](engine::GameObject& child) { child.SetTag(std::string(tag)); });
}

std::vector<engine::GameObject*> SceneObjectExtensions::GetChildrenWithTag(const engine::GameObject& object, Tags tag)
{
    return GetChildrenWithTag(object, EnumUtils<Tags>::ToString(tag));
}

std::vector<engine::GameObject*> SceneObjectExtensions::GetChildrenWithTag(const engine::GameObject& object, std::string_view tag)
{
    std::vector<engine::GameObject*> found;
    CollectWithTag(object, tag, found);
    return found;
}

void SceneObjectExtensions::DestroyAllEditorOnlyChildren(engine::GameObject& object)
{
    std::vector<engine::GameObject*> found = GetChildrenWithTag(object, Tags::EditorOnly);
    std::string message = "[SceneObjectExtensions] Destroying all EditorOnlyChildren of " + object.Name() + ":\r\n";
    // Names first: destroying a parent also takes any EditorOnly child found beneath it.
    std::vector<engine::Ref<engine::GameObject>> targets;
    for (engine::GameObject* child : found) {
        message += child->Name() + "\r\n";
        targets.emplace_back(child);
    }
    // Each target is looked up just before its destruction, since an earlier one may have taken it
    // along. With a tagged parent and a tagged child beneath it, one call removes both, while
    // COUNT still says 2.
    for (auto& target : targets)
        if (engine::GameObject* live = target.Get())
            engine::DestroyImmediate(*live);
    message += "-------\r\nCOUNT: " + std::to_string(found.size());
    engine::Log::Info(message, &object);
}

engine::Bounds SceneObjectExtensions::GetColliderBounds(const engine::GameObject& object)
{
    // Without colliders this small box is the result; with them it keeps the object's own position
    // inside the bounds.
    engine::Bounds bounds(object.transform().position(), glm::vec3(0.01f));
    for (const engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true))
        bounds.Encapsulate(collider->bounds());
    for (const engine::Collider2D* collider : object.GetComponentsInChildren<engine::Collider2D>(true)) {
        const engine::Bounds2D flat = collider->bounds();
        // A flat box from (0, 0) to (2, 1) at depth 5 goes in as (0, 0, 5) to (2, 1, 5).
        const float depth = collider->transform().position().z;
        bounds.Encapsulate(engine::Bounds::MinMax(glm::vec3(flat.min, depth), glm::vec3(flat.max, depth)));
    }
    return bounds;
}
