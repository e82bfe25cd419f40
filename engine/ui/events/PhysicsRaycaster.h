#pragma once

#include "engine/ui/events/BaseRaycaster.h"

#include <cstdint>

namespace engine::ui {

// Finds the 3D colliders under a pointer, seen through the camera on its object (on the layers of
// both the event mask and the camera's culling mask), nearest first.
class PhysicsRaycaster : public BaseRaycaster {
public:
    PhysicsRaycaster() = default;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    bool StillTakesTouches(RaycastResult& hit) const override;
    Camera* eventCamera() const override;

    std::uint32_t eventMask() const { return _eventMask; }
    void SetEventMask(std::uint32_t mask) { _eventMask = mask; }

    void Fields(FieldVisitor& visitor) override;

private:
    std::uint32_t _eventMask = 0xffffffffu;
};

} // namespace engine::ui
