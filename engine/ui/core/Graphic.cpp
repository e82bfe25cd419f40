/*
 * Keeps a graphic's mesh in step with its rectangle, colour and modifiers. Changes only raise
 * flags; RebuildIfNeeded checks them together with the rectangle's version and MeshIsStale, and
 * Rebuild then fills, modifies and measures the mesh. Layout takes a separate path, through
 * LayoutRebuilder. Raycast does not look at the mesh but tests the rectangle and then the filters
 * up the tree.
 */
#include "engine/ui/core/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/AssetField.h"
#include "engine/render/Material.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/effects/MeshModifier.h"
#include "engine/ui/events/RaycastFilter.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <cmath>

namespace engine::ui {

namespace {

// Shared by all graphics and raised before use, so the first build gets 1 and a version of 0 means
// never built.
std::uint64_t nextMeshVersion = 0;

} // namespace

Graphic::~Graphic() = default;

void Graphic::SetColor(glm::vec4 color)
{
    // Setting the same colour again costs no rebuild.
    if (color == _color)
        return;
    _color = color;
    SetVerticesDirty();
}

Material* Graphic::material() const { return _material.Get(); }

void Graphic::SetMaterial(Material* material)
{
    _material = Ref<Material>(material);
    SetMaterialDirty();
}

RectTransform& Graphic::rectTransform() const
{
    auto* element = ComponentKinds::Find<RectTransform>(gameObject(), KIND_RECT_TRANSFORM);
    // Even this const call may add a component and so change the object's component list.
    if (!element)
        element = &gameObject().AddComponent<RectTransform>();
    return *element;
}

Canvas* Graphic::canvas() const
{
    for (const Transform* at = &transform(); at; at = at->parent())
        if (ComponentKinds::KindsOf(at->gameObject()) & KIND_CANVAS)
            return ComponentKinds::Find<Canvas>(at->gameObject(), KIND_CANVAS);
    return nullptr;
}

void Graphic::SetVerticesDirty() { _verticesDirty = true; }
void Graphic::SetMaterialDirty() { _materialDirty = true; }

void Graphic::SetLayoutDirty()
{
    // Looks the element up instead of calling rectTransform(), so marking the layout never adds a
    // component.
    if (auto* element = ComponentKinds::Find<RectTransform>(gameObject(), KIND_RECT_TRANSFORM))
        LayoutRebuilder::MarkLayoutForRebuild(*element);
}

void Graphic::SetAllDirty()
{
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::Rebuild()
{
    // Cleared before the mesh is filled, so a mark made during OnPopulateMesh or by a modifier
    // survives and causes another build.
    _verticesDirty = false;
    _builtRectVersion = rectTransform().RectVersion();
    _meshVersion = ++nextMeshVersion;
    _mesh.Clear();
    OnPopulateMesh(_mesh);
    if (ComponentKinds::KindsOf(gameObject()) & KIND_MESH_MODIFIER) {
        // Modifiers run in component order, each on the mesh the one before it left.
        for (const auto& component : gameObject().Components()) {
            if (!(ComponentKinds::Of(*component) & KIND_MESH_MODIFIER) || !component->enabled())
                continue;
            ComponentKinds::As<MeshModifier>(*component)->ModifyMesh(_mesh);
        }
    }
    // Starting at 1 caps the result: alphas of 1 and 0.4 give 0.4.
    float lowest = 1;
    const auto& vertices = _mesh.Vertices();
    // Without vertices the box stays inverted, low 1 and high 0. Otherwise both corners start at
    // the first vertex, so the box does not take in the origin by mistake.
    glm::vec3 low = vertices.empty() ? glm::vec3(1) : vertices.front().position;
    glm::vec3 high = vertices.empty() ? glm::vec3(0) : low;
    for (const UIVertex& vertex : vertices) {
        if (!(vertex.color.a >= lowest)) // NaN too, which then counts as see-through
            lowest = vertex.color.a;
        const glm::vec3& p = vertex.position;
        low = { p.x < low.x ? p.x : low.x, p.y < low.y ? p.y : low.y, p.z < low.z ? p.z : low.z };
        high = { high.x < p.x ? p.x : high.x, high.y < p.y ? p.y : high.y, high.z < p.z ? p.z : high.z };
    }
    _meshMinAlpha = std::isnan(lowest) ? 0 : lowest;
    _meshLow = low;
    _meshHigh = high;
}

void Graphic::RebuildIfNeeded()
{
    if (_verticesDirty || _builtRectVersion != rectTransform().RectVersion() || MeshIsStale())
        Rebuild();
}

void Graphic::OnPopulateMesh(VertexHelper& mesh)
{
    Rect r = rectTransform().rect();
    mesh.AddQuad(r.min(), r.max(), _color, { 0, 0 }, { 1, 1 });
}

bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const
{
    Canvas* owner = canvas();
    if (!owner)
        return false;
    glm::vec2 local;
    const RectTransform& element = rectTransform();
    // The order matters: `local` is read only once the conversion has succeeded.
    if (!owner->ScreenPointToLocal(element, screenPoint, local) || !element.rect().Contains(local))
        return false;
    // Starts at the graphic's own object and goes on past the canvas to the root; one refusing
    // filter is enough to reject the touch.
    for (const Transform* at = &transform(); at; at = at->parent()) {
        for (const auto& component : at->gameObject().Components()) {
            if (!(ComponentKinds::Of(*component) & KIND_RAYCAST_FILTER) || !component->enabled())
                continue;
            if (const auto* filter = ComponentKinds::As<RaycastFilter>(*component))
                if (!filter->IsRaycastLocationValid(screenPoint, eventCamera))
                    return false;
        }
    }
    return true;
}

// Called for its side effect: the object has a RectTransform from here on.
void Graphic::Awake() { rectTransform(); }

void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::OnDisable()
{
    // Back to the value for not drawn. The mesh is kept, and OnEnable marks everything again.
    _depth = -1;
    SetLayoutDirty();
}

void Graphic::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_color", _color);
    visitor.Field("_raycastTarget", _raycastTarget);
    VisitAsset(visitor, "_material", _material);
    // Reading sets the colour without SetColor, so the mesh has to be marked here.
    if (visitor.IsReading())
        SetVerticesDirty();
}

} // namespace engine::ui
