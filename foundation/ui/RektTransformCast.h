#pragma once

#include "engine/core/Forward.h"
#include "engine/ui/Forward.h"

namespace RektTransform {

// The UI rectangle of an object, a transform or a component; null when there is none.
struct Cast {
    static engine::ui::RectTransform* RT(const engine::GameObject* object);
    static engine::ui::RectTransform* RT(const engine::Transform* transform);
    static engine::ui::RectTransform* RT(const engine::Component* component);
};

} // namespace RektTransform
