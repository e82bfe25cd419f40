#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace engine {
struct Ray;
} // namespace engine

namespace engine::ui {

enum class RenderMode : std::int32_t {
    ScreenSpaceOverlay = 0, // drawn over every camera, in screen pixels
    ScreenSpaceCamera = 1,  // a plane at `planeDistance` in front of `worldCamera`, filling its view
    WorldSpace = 2,         // a rectangle placed in the world, seen through `worldCamera`
};

// The root of a UI tree: it says how its elements reach the screen. A root canvas in a screen-space mode
// drives its own RectTransform to cover the screen (divided by its scale factor); a canvas under another
// canvas is nested: it draws with its root unless it overrides the sorting.
class Canvas : public Component {
public:
    Canvas() = default;

    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    // The camera of a screen-space-camera or world-space canvas (a camera-less one draws as an overlay).
    Ref<Camera> worldCamera() const { return _worldCamera; }
    void SetWorldCamera(Ref<Camera> camera) { _worldCamera = camera; }
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }

    // Draw order among root canvases of the same kind: higher draws later, on top.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // A nested canvas with its own sorting order draws apart from its root.
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }

    // Canvas units to screen pixels; the scaler sets it on a root canvas.
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }

    bool isRootCanvas() const;
    // The outermost canvas above (or at) this one.
    Canvas& rootCanvas();
    // The canvas at or above this one whose sorting applies (itself when it overrides or is a root).
    Canvas& sortingCanvas();
    RectTransform& rectTransform();

    // The camera through which this canvas is seen and touched: null for an overlay (screen pixels are
    // world units) and for a camera-less canvas, which then works as an overlay.
    Camera* EventCamera();
    // The ray through a screen point into this canvas (along +Z for an overlay).
    Ray ScreenPointToRay(glm::vec2 screenPoint);
    // A screen point in the plane of `element`, in that element's local space; false when the ray misses.
    bool ScreenPointToLocal(const RectTransform& element, glm::vec2 screenPoint, glm::vec2& local);
    // The screen pixel of a world point drawn by this canvas.
    glm::vec2 WorldToScreenPoint(const glm::vec3& world);

    // Places a root screen-space canvas over the screen; the UI system calls it every frame.
    void UpdateScreenPlacement();

    void Fields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1;
    float _referencePixelsPerUnit = 100;
};

} // namespace engine::ui
