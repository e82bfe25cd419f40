#include "engine/ui/events/GraphicRaycaster.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Whether `object` is a nested canvas whose own raycaster answers for its graphics instead of `owner`.
bool HasItsOwnRaycaster(const GameObject& object, const GraphicRaycaster& owner)
{
    auto* nested = object.GetComponent<GraphicRaycaster>();
    return nested && nested != &owner && nested->enabled() && object.GetComponent<Canvas>();
}

// The graphics below `object` that this raycaster answers for, in hierarchy order.
void Collect(const GameObject& object, const GraphicRaycaster& owner, bool isRoot, std::vector<Graphic*>& graphics)
{
    if (!object.activeInHierarchy())
        return;
    if (!isRoot && HasItsOwnRaycaster(object, owner))
        return;
    for (const auto& component : object.Components())
        if (auto* graphic = ComponentKinds::As<Graphic>(*component); graphic && graphic->enabled())
            graphics.push_back(graphic);
    for (const auto& child : object.transform().Children())
        Collect(*child, owner, false, graphics);
}

// The raycaster of the root canvas above a nested canvas's raycaster, or null at the root or without one.
const BaseRaycaster* RootRaycaster(Canvas& own, const GraphicRaycaster& self)
{
    const Canvas& root = own.rootCanvas();
    if (&root == &own)
        return nullptr;
    const auto* raycaster = root.gameObject().GetComponent<GraphicRaycaster>();
    return raycaster && raycaster != &self && raycaster->enabled() ? raycaster : nullptr;
}

// Whether a screen point lies in the part of the screen a camera draws.
bool IsInView(const Camera& camera, glm::vec2 point)
{
    glm::ivec4 pixels = camera.pixelRect();
    return point.x >= pixels.x && point.y >= pixels.y && point.x <= pixels.x + pixels.z && point.y <= pixels.y + pixels.w;
}

} // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const
{
    Canvas* own = canvas();
    return own ? own->EventCamera() : nullptr;
}

// Off an overlay, a nested canvas (a dropdown's open list) ranks with its root canvas's raycaster: a
// root whose raycaster ranks above another canvas's keeps its lists above that canvas too.
int GraphicRaycaster::sortOrderPriority() const
{
    Canvas* own = canvas();
    if (own && own->rootCanvas().renderMode() == RenderMode::ScreenSpaceOverlay)
        return own->sortingCanvas().sortingOrder();
    if (const BaseRaycaster* root = own ? RootRaycaster(*own, *this) : nullptr)
        return root->sortOrderPriority();
    return INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const
{
    Canvas* own = canvas();
    if (own && own->rootCanvas().renderMode() == RenderMode::ScreenSpaceOverlay)
        return own->rootCanvas().sortingOrder();
    if (const BaseRaycaster* root = own ? RootRaycaster(*own, *this) : nullptr)
        return root->renderOrderPriority();
    return INT_MIN;
}

std::optional<RaycastResult> GraphicRaycaster::Hit(Graphic& graphic, glm::vec2 point, Camera* camera) const
{
    if (camera && !IsInView(*camera, point))
        return std::nullopt;
    if (!graphic.raycastTarget() || graphic.depth() < 0 || !CanvasGroup::BlocksRaycastsAt(graphic.gameObject()))
        return std::nullopt;
    const Transform& placed = graphic.transform();
    glm::vec3 normal = placed.forward();
    if (_ignoreReversedGraphics && camera && glm::dot(camera->transform().forward(), normal) <= 0)
        return std::nullopt;
    Canvas* drawing = graphic.canvas();
    glm::vec2 local;
    if (!graphic.Raycast(point, camera) || !drawing || !drawing->ScreenPointToLocal(graphic.rectTransform(), point, local))
        return std::nullopt;
    RaycastResult result;
    result.gameObject = Ref<GameObject>(graphic.gameObject());
    result.module = Ref<BaseRaycaster>(*this);
    result.depth = graphic.depth();
    result.screenPosition = point;
    result.localPosition = { local, 0 };
    result.worldNormal = -normal;
    result.sortingOrder = drawing->sortingCanvas().sortingOrder();
    if (camera) {
        Ray ray = camera->ScreenPointToRay(point);
        float along = glm::dot(ray.direction, normal);
        float distance = std::abs(along) > 1e-8f ? glm::dot(placed.position() - ray.origin, normal) / along : 0;
        if (distance < 0)
            return std::nullopt;
        result.distance = distance;
        result.worldPosition = ray.GetPoint(distance);
    } else {
        result.worldPosition = { point, placed.position().z };
    }
    return result;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results)
{
    Canvas* own = canvas();
    if (!own || !own->isActiveAndEnabled())
        return;
    Camera* camera = own->EventCamera();
    std::vector<Graphic*> graphics;
    Collect(gameObject(), *this, true, graphics);
    std::vector<RaycastResult> found;
    for (Graphic* graphic : graphics)
        if (auto hit = Hit(*graphic, eventData.position, camera))
            found.push_back(std::move(*hit));
    std::stable_sort(found.begin(), found.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    results.insert(results.end(), found.begin(), found.end());
}

bool GraphicRaycaster::StillTakesTouches(RaycastResult& hit) const
{
    Canvas* own = canvas();
    GameObject* object = hit.gameObject.Get();
    if (!own || !own->isActiveAndEnabled() || !object || !object->activeInHierarchy())
        return false;
    for (const Transform* at = &object->transform(); &at->gameObject() != &gameObject(); at = at->parent())
        if (!at->parent() || HasItsOwnRaycaster(at->gameObject(), *this))
            return false;
    Camera* camera = own->EventCamera();
    // Where the point hit lies now that its graphic may have moved: there a tap must still reach it,
    // or a list that scrolled it out of view would still have it clicked.
    const glm::vec2 point = own->WorldToScreenPoint(object->transform().TransformPoint(hit.localPosition));
    for (const auto& component : object->Components()) {
        auto* graphic = ComponentKinds::As<Graphic>(*component);
        if (!graphic || !graphic->enabled())
            continue;
        if (auto now = Hit(*graphic, point, camera)) {
            now->index = hit.index;
            hit = std::move(*now);
            return true;
        }
    }
    return false;
}

void GraphicRaycaster::Fields(FieldVisitor& visitor)
{
    BaseRaycaster::Fields(visitor);
    visitor.Field("_ignoreReversedGraphics", _ignoreReversedGraphics);
}

} // namespace engine::ui
