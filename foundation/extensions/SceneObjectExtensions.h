#pragma once

#include "engine/core/Forward.h"
#include "engine/math/Bounds.h"
#include "foundation/extensions/Layers.h"
#include "foundation/extensions/Tags.h"

#include <string_view>
#include <vector>

// Operations on scene objects and their trees.
class SceneObjectExtensions {
public:
    static void DestroyChildren(engine::GameObject& object, bool includeDisabled = true);
    // The object's layer, then every descendant's, depth first in child order.
    static void SetLayerRecursively(engine::GameObject& object, Layers layer);
    static void SetLayerRecursively(engine::GameObject& object, int layer);
    // Every descendant's layer; the object's own stays.
    static void SetChildrenLayer(engine::GameObject& object, Layers layer);
    static void SetChildrenLayer(engine::GameObject& object, int layer);
    static void SetTagRecursively(engine::GameObject& object, Tags tag);
    static void SetTagRecursively(engine::GameObject& object, std::string_view tag);
    static void SetChildrenTag(engine::GameObject& object, Tags tag);
    static void SetChildrenTag(engine::GameObject& object, std::string_view tag);
    // Every active descendant (never the object itself) with the tag, in hierarchy order.
    static std::vector<engine::GameObject*> GetChildrenWithTag(const engine::GameObject& object, Tags tag);
    static std::vector<engine::GameObject*> GetChildrenWithTag(const engine::GameObject& object, std::string_view tag);
    // Destroys the active EditorOnly descendants at once and logs what it removed.
    static void DestroyAllEditorOnlyChildren(engine::GameObject& object);
    // The box around every 3D and then every 2D collider of the object and its descendants, inactive
    // ones included, grown from a 0.01-sized box at the object's position. A 2D collider's box is flat,
    // at its object's depth.
    static engine::Bounds GetColliderBounds(const engine::GameObject& object);
};
