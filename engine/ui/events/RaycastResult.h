#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <glm/glm.hpp>

namespace engine::ui {

// One object under a pointer, as a raycaster found it. Results are ordered top first.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    // Distance from the event camera (0 for overlay canvases).
    float distance = 0;
    // Draw order within its canvas (later on top); 0 for 3D hits.
    int depth = 0;
    int sortingOrder = 0;
    glm::vec3 worldPosition { 0 };
    glm::vec3 worldNormal { 0 };
    glm::vec2 screenPosition { 0 };
    // The same point in the space of the object hit, so that it can be found again once the object moved.
    glm::vec3 localPosition { 0 };
    // Order of discovery, the last tie breaker.
    int index = 0;

    bool isValid() const { return Object::Resolve(module.Id()) != nullptr && gameObject; }
};

} // namespace engine::ui
