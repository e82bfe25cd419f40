/*
 * Finds the UI rectangle that belongs to an object, transform or component, with the transform and
 * component overloads falling back on the object lookup and null input giving null.
 */
#include "foundation/ui/RektTransformCast.h"

#include "engine/core/GameObject.h"
#include "engine/ui/core/RectTransform.h"

namespace RektTransform {

engine::ui::RectTransform* Cast::RT(const engine::GameObject* object)
{
    return object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
}

engine::ui::RectTransform* Cast::RT(const engine::Transform* transform) { return transform ? RT(&transform->gameObject()) : nullptr; }

engine::ui::RectTransform* Cast::RT(const engine::Component* component)
{
    if (!component)
        return nullptr;
    // A component that is itself the rectangle is returned directly, without a lookup on its
    // object.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(const_cast<engine::Component*>(component)))
        return rect;
    return RT(&component->gameObject());
}

} // namespace RektTransform
