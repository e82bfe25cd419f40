/*
 * Places canvases on the screen or before a camera and converts points between screen, world and
 * element space. Nested canvases hold little authority: scale, render mode and camera come from
 * the root, found by walking up the parents on each query, with nothing cached. EventCamera
 * decides between the camera path and the overlay path, and both the conversions and
 * UpdateScreenPlacement follow its answer, so drawing position and pointer rays agree.
 */
#include "engine/ui/core/Canvas.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UISystem.h"

#include <cmath>

namespace engine::ui {

namespace {

// Finds the nearest canvas strictly above this one. Whether that canvas is enabled is not checked,
// so a disabled one still makes this canvas nested.
Canvas* ParentCanvas(const Canvas& canvas)
{
    for (const Transform* at = canvas.transform().parent(); at; at = at->parent())
        if (ComponentKinds::KindsOf(at->gameObject()) & KIND_CANVAS)
            return ComponentKinds::Find<Canvas>(at->gameObject(), KIND_CANVAS);
    return nullptr;
}

// Where a ray meets the plane through `point` with normal `normal`, from either side; empty when parallel
// or behind the ray's origin.
std::optional<float> IntersectPlane(const Ray& ray, const glm::vec3& point, const glm::vec3& normal)
{
    float denominator = glm::dot(ray.direction, normal);
    if (std::abs(denominator) < 1e-8f)
        return std::nullopt;
    // Flipping the normal changes the sign of both dot products, so the quotient is the same from
    // either side. The result counts in lengths of the ray's direction.
    float distance = glm::dot(point - ray.origin, normal) / denominator;
    if (distance < 0)
        return std::nullopt;
    return distance;
}

} // namespace

float Canvas::scaleFactor() const
{
    // Recurses up to the root, so a factor set on a nested canvas has no effect while it stays
    // nested.
    if (const Canvas* parent = ParentCanvas(*this))
        return parent->scaleFactor();
    return _scaleFactor;
}

void Canvas::SetScaleFactor(float factor)
{
    // Written as a negation so that NaN fails it as well as zero and negatives. The factor is a
    // divisor in UpdateScreenPlacement.
    if (!(factor > 0) || !std::isfinite(factor))
        factor = 1;
    _scaleFactor = factor;
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas& Canvas::rootCanvas()
{
    Canvas* at = this;
    while (Canvas* parent = ParentCanvas(*at))
        at = parent;
    return *at;
}

// Climbs until a canvas overrides the sorting or has no canvas above it; a root is returned
// whatever its flag says.
Canvas& Canvas::sortingCanvas()
{
    Canvas* at = this;
    while (!at->_overrideSorting) {
        Canvas* parent = ParentCanvas(*at);
        if (!parent)
            break;
        at = parent;
    }
    return *at;
}

RectTransform& Canvas::rectTransform()
{
    auto* element = ComponentKinds::Find<RectTransform>(gameObject(), KIND_RECT_TRANSFORM);
    if (!element)
        element = &gameObject().AddComponent<RectTransform>();
    return *element;
}

// Mode and camera are read from the root, so a nested canvas's own values are ignored. An inactive
// or disabled camera counts as none.
Camera* Canvas::EventCamera()
{
    Canvas& root = rootCanvas();
    if (root._renderMode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    Camera* camera = root._worldCamera.Get();
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

Ray Canvas::ScreenPointToRay(glm::vec2 screenPoint)
{
    if (Camera* camera = EventCamera())
        return camera->ScreenPointToRay(screenPoint);
    // Overlay: screen pixels are world units; look along +Z through the point.
    return Ray({ screenPoint, -1e5f }, { 0, 0, 1 });
}

bool Canvas::ScreenPointToLocal(const RectTransform& element, glm::vec2 screenPoint, glm::vec2& local)
{
    Ray ray = ScreenPointToRay(screenPoint);
    const Transform& placed = element.transform();
    // The element's forward axis is the normal of its plane, so tilted elements are hit correctly
    // too. On a miss `local` is left untouched.
    glm::vec3 normal = placed.forward();
    auto distance = IntersectPlane(ray, placed.position(), normal);
    if (!distance)
        return false;
    local = glm::vec2(placed.InverseTransformPoint(ray.GetPoint(*distance)));
    return true;
}

glm::vec2 Canvas::WorldToScreenPoint(const glm::vec3& world)
{
    if (Camera* camera = EventCamera())
        return glm::vec2(camera->WorldToScreenPoint(world));
    return glm::vec2(world);
}

void Canvas::UpdateScreenPlacement()
{
    if (!isRootCanvas() || _renderMode == RenderMode::WorldSpace)
        return;
    RectTransform& element = rectTransform();
    Transform& placed = transform();
    // Null here also covers camera mode without a usable camera, which then takes the overlay
    // placement below.
    Camera* camera = _renderMode == RenderMode::ScreenSpaceCamera ? EventCamera() : nullptr;

    float scale = scaleFactor();
    Rect pixels(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (camera) {
        glm::ivec4 rect = camera->pixelRect();
        pixels = Rect(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.z), static_cast<float>(rect.w));
    }
    // Size in canvas units: 1920x1080 pixels at scale 2 give 960x540, and the transform's scale of
    // 2 brings it back to full coverage.
    glm::vec2 size = pixels.size() / scale;
    element.SetAnchors({ 0, 0 }, { 0, 0 });
    element.SetPivot({ 0.5f, 0.5f });
    element.SetSizeDelta(size);

    glm::vec3 position;
    glm::quat rotation { 1, 0, 0, 0 };
    float worldScale = scale;
    if (camera) {
        position = camera->ScreenToWorldPoint({ pixels.center(), _planeDistance });
        glm::vec3 left = camera->ScreenToWorldPoint({ pixels.xMin(), pixels.center().y, _planeDistance });
        glm::vec3 right = camera->ScreenToWorldPoint({ pixels.xMax(), pixels.center().y, _planeDistance });
        // World units per canvas unit at the plane's distance: a view 48 units wide there over a
        // 960-unit canvas gives 0.05. A zero-width view falls back to 1 to avoid dividing by zero.
        worldScale = size.x > 0 ? glm::length(right - left) / size.x : 1;
        rotation = camera->transform().rotation();
    } else {
        position = { pixels.center(), 0 };
    }
    // Written only when they differ: any write marks every transform below as moved.
    const Transform* parent = placed.parent();
    // The targets are in world space, so each is converted into the parent's space before it is
    // compared and written.
    glm::vec3 localPosition = parent ? glm::vec3(parent->worldToLocalMatrix() * glm::vec4(position, 1)) : position;
    if (localPosition != placed.localPosition())
        placed.SetLocalPosition(localPosition);
    glm::quat localRotation = parent ? glm::inverse(parent->rotation()) * rotation : rotation;
    if (glm::normalize(localRotation) != placed.localRotation())
        placed.SetLocalRotation(localRotation);
    glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1);
    glm::vec3 localScale = glm::vec3(worldScale) / parentScale;
    if (localScale != placed.localScale())
        placed.SetLocalScale(localScale);
    // The world placement moved the local position: let the rectangle adopt it as its anchored position.
    element.anchoredPosition();
}

// Creates the RectTransform at this point if the object has none, instead of on first use.
void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() { UISystem::Instance().AddCanvas(*this); }

// _scaleFactor is the one member not visited; it stays 1 until SetScaleFactor is called.
void Canvas::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_renderMode", _renderMode);
    visitor.Field("_worldCamera", _worldCamera);
    visitor.Field("_planeDistance", _planeDistance);
    visitor.Field("_sortingOrder", _sortingOrder);
    visitor.Field("_overrideSorting", _overrideSorting);
    visitor.Field("_referencePixelsPerUnit", _referencePixelsPerUnit);
}

} // namespace engine::ui
