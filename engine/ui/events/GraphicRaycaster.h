#pragma once

#include "engine/ui/Forward.h"
#include "engine/ui/events/BaseRaycaster.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine::ui {

// Finds the graphics of the canvas on its object under a pointer: graphics that are touch targets,
// drawn last frame, not under a canvas group that lets touches through, inside their rectangle and
// allowed by the masks above them. Graphics of nested canvases with a raycaster of their own are left to
// that raycaster.
class GraphicRaycaster : public BaseRaycaster {
public:
    GraphicRaycaster() = default;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    bool StillTakesTouches(RaycastResult& hit) const override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;

    // When set, graphics seen from behind are not hit.
    bool ignoreReversedGraphics() const { return _ignoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool value) { _ignoreReversedGraphics = value; }

    void Fields(FieldVisitor& visitor) override;

private:
    Canvas* canvas() const;
    // The hit a tap at `point` makes on `graphic`, or none when the graphic turns it down; the same
    // test finds new hits and tells whether an earlier one still takes touches.
    std::optional<RaycastResult> Hit(Graphic& graphic, glm::vec2 point, Camera* camera) const;

    bool _ignoreReversedGraphics = true;
};

} // namespace engine::ui
