#pragma once

#include "engine/core/Component.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"
#include "engine/ui/events/RaycastResult.h"

#include <climits>
#include <vector>

namespace engine::ui {

// Finds what lies under a pointer for the event system. Raycasters register themselves while enabled.
class BaseRaycaster : public Component {
public:
    // Appends the hits at the pointer's position, top first.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // Whether the object of a hit this raycaster found earlier still takes touches (active, a touch
    // target, drawn, seen by this raycaster), wherever it lies now; when so, `hit` is ranked as it
    // draws now and its screen position is where the point hit lies now. A graphic takes them only
    // where a tap at that point would reach it, inside its masks.
    virtual bool StillTakesTouches(RaycastResult& hit) const = 0;
    // The camera through which this raycaster sees (null for overlay canvases).
    virtual Camera* eventCamera() const = 0;
    // Raycasters of higher priority come first in the combined results (overlay canvases use their
    // sorting order; others have none).
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }

protected:
    BaseRaycaster() = default;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::ui
