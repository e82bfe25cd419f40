/*
 * Computes a UI element's rectangle on demand from its anchors, size delta and parent rectangle,
 * and keeps the object's local position in step with that layout. The link runs both ways: setters
 * first call Synchronise to adopt outside moves, then change the fields and call PushPosition, and
 * where the rectangle may differ RectChanged carries the change into the children. The _written
 * fields remember the last push, which is how an outside write is told from the element's own.
 */
#include "engine/ui/core/RectTransform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/core/ComponentKinds.h"

namespace engine::ui {

namespace {

// True when the anchors differ on either axis; otherwise the size is the size delta alone and the
// parent's size plays no part in it.
bool Stretches(glm::vec2 anchorMin, glm::vec2 anchorMax) { return anchorMin != anchorMax; }

} // namespace

RectTransform* RectTransform::parentRectTransform() const
{
    Transform* parent = transform().parent();
    return parent ? ComponentKinds::FindRectTransform(parent->gameObject()) : nullptr;
}

Rect RectTransform::ParentRectOf(const RectTransform& element)
{
    if (RectTransform* parent = element.parentRectTransform())
        return parent->rect();
    return {};
}

// Worked out afresh on each call, climbing the parents only while anchors are stretched. Size
// delta (-20, 30) with anchors (0, 0) to (1, 0) in a 200 by 100 parent gives (180, 30); pivot
// (0.5, 0.5) then puts the lower-left corner at (-90, -15).
Rect RectTransform::rect() const
{
    glm::vec2 size = _sizeDelta;
    if (Stretches(_anchorMin, _anchorMax))
        size += ParentRectOf(*this).size() * (_anchorMax - _anchorMin);
    return Rect(-_pivot * size, size);
}

// The point in the parent's space that the anchored position is measured from. Anchors 0 to 1 with
// pivot 0.25 in a parent spanning -100 to 100 give -100 + 200 * 0.25 = -50.
glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const
{
    glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return parentRect.position() + parentRect.size() * anchor;
}

void RectTransform::Synchronise() const
{
    const Transform& own = transform();
    glm::vec2 local = glm::vec2(own.localPosition());
    if (!_hasWritten) {
        // Nothing written yet: the fields are the truth (a new or just loaded element).
        const_cast<RectTransform*>(this)->PushPosition();
        return;
    }
    if (own.parent() != _writtenParent) {
        // Moved through Transform::SetParent: a kept local position means the local pose was kept, so the
        // anchored layout stays; a changed one means the world pose was kept, so it is re-derived.
        if (local != _writtenPosition)
            _anchoredPosition = local - AnchorReference(ParentRectOf(*this));
        auto* self = const_cast<RectTransform*>(this);
        self->PushPosition();
        self->RectChanged();
        return;
    }
    if (local != _writtenPosition) {
        // Measured from the reference of the last push, so only the outside move is adopted and
        // not a parent's resize since then. With reference 50 and written position 60, a local
        // position of 75 turns the anchored position from 10 into 25.
        _anchoredPosition = local - _writtenReference;
        _writtenPosition = local;
    }
}

void RectTransform::PushPosition()
{
    Transform& own = transform();
    glm::vec2 reference = AnchorReference(ParentRectOf(*this));
    glm::vec3 local = own.localPosition();
    glm::vec2 wanted = reference + _anchoredPosition;
    if (local.x != wanted.x || local.y != wanted.y)
        own.SetLocalPosition({ wanted.x, wanted.y, local.z });
    // Recorded even when the transform already held the wanted position, since the parent or the
    // reference may have changed all the same.
    _writtenPosition = wanted;
    _writtenReference = reference;
    _writtenParent = own.parent();
    _hasWritten = true;
}

// Recurses together with RectChanged, going deeper only through stretched children. A child
// without a RectTransform ends the descent: elements under it see an empty parent rectangle, which
// this change cannot alter.
void RectTransform::PushSubtree()
{
    for (const auto& child : transform().Children()) {
        auto* element = ComponentKinds::FindRectTransform(*child);
        if (!element)
            continue;
        // An outside move must be adopted first, or the push would overwrite it with the old
        // anchored position.
        element->Synchronise();
        element->PushPosition();
        // A child of fixed size keeps its own rectangle, so its children stay where they are.
        if (Stretches(element->_anchorMin, element->_anchorMax))
            element->RectChanged();
    }
}

void RectTransform::ChildRectsChanged()
{
    // Only bumps versions down the stretched descendants; unlike PushSubtree it writes no
    // positions.
    for (const auto& child : transform().Children()) {
        auto* element = ComponentKinds::FindRectTransform(*child);
        if (element && Stretches(element->_anchorMin, element->_anchorMax)) {
            ++element->_rectVersion;
            element->ChildRectsChanged();
        }
    }
}

void RectTransform::RectChanged()
{
    ++_rectVersion;
    PushSubtree();
}

glm::vec2 RectTransform::anchoredPosition() const
{
    Synchronise();
    return _anchoredPosition;
}

glm::vec3 RectTransform::anchoredPosition3D() const
{
    Synchronise();
    return { _anchoredPosition, transform().localPosition().z };
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (glm::vec2(1) - _pivot); }

void RectTransform::SetAnchorMin(glm::vec2 value) { SetAnchors(value, _anchorMax); }
void RectTransform::SetAnchorMax(glm::vec2 value) { SetAnchors(_anchorMin, value); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    Synchronise();
    if (min == _anchorMin && max == _anchorMax)
        return;
    _anchorMin = min;
    _anchorMax = max;
    PushPosition();
    RectChanged();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value)
{
    Synchronise();
    _anchoredPosition = value;
    PushPosition();
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 value)
{
    Synchronise();
    _anchoredPosition = glm::vec2(value);
    glm::vec3 local = transform().localPosition();
    // The new z goes in before the push, together with the old x and y; the push then corrects x
    // and y and keeps the z it finds.
    if (local.z != value.z)
        transform().SetLocalPosition({ local.x, local.y, value.z });
    PushPosition();
}

void RectTransform::SetSizeDelta(glm::vec2 value)
{
    Synchronise();
    if (value == _sizeDelta)
        return;
    _sizeDelta = value;
    PushPosition();
    RectChanged();
}

void RectTransform::SetPivot(glm::vec2 value)
{
    Synchronise();
    if (value == _pivot)
        return;
    _pivot = value;
    PushPosition();
    RectChanged();
}

// Moves the lower-left corner and leaves offsetMax alone. With size delta 100, pivot 0.5 and
// anchored position 0, offsetMin is -50; setting -30 gives offset 20, size delta 80 and anchored
// position 10, so offsetMax is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(glm::vec2 value)
{
    Synchronise();
    glm::vec2 offset = value - offsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += offset * (glm::vec2(1) - _pivot);
    PushPosition();
    RectChanged();
}

void RectTransform::SetOffsetMax(glm::vec2 value)
{
    Synchronise();
    glm::vec2 offset = value - offsetMax();
    _sizeDelta += offset;
    // Shifting by the pivot's share of the growth cancels out in offsetMin, which therefore stays
    // put.
    _anchoredPosition += offset * _pivot;
    PushPosition();
    RectChanged();
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const
{
    Rect r = rect();
    return { glm::vec3(r.xMin(), r.yMin(), 0), glm::vec3(r.xMin(), r.yMax(), 0), glm::vec3(r.xMax(), r.yMax(), 0),
        glm::vec3(r.xMax(), r.yMin(), 0) };
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const
{
    // May move the transform, so it has to come before the matrix is read.
    Synchronise();
    auto corners = GetLocalCorners();
    const glm::mat4& world = transform().localToWorldMatrix();
    for (auto& corner : corners)
        corner = glm::vec3(world * glm::vec4(corner, 1));
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    int i = static_cast<int>(axis);
    glm::vec2 sizeDelta = _sizeDelta;
    float parentSize = ParentRectOf(*this).size()[i];
    // rect() adds the anchored share of the parent back. In a parent 200 wide with anchors 0.25 to
    // 0.75, a size of 150 needs a delta of 150 - 100 = 50.
    sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sizeDelta);
}

void RectTransform::SetSizeWithCurrentAnchors(glm::vec2 size)
{
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    Synchronise();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;

    glm::vec2 anchorMin = _anchorMin;
    glm::vec2 anchorMax = _anchorMax;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    glm::vec2 sizeDelta = _sizeDelta;
    sizeDelta[axis] = size;
    glm::vec2 position = _anchoredPosition;
    // Places the pivot so that the near side lands on the inset. Right edge, inset 10, size 100,
    // pivot 0.5: -10 - 50 = -60, and the right side is at -60 + 50 = -10.
    position[axis] = fromEnd ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];

    // A move alone leaves the rectangle in local space unchanged, so the children need no push.
    bool rectChanged = anchorMin != _anchorMin || anchorMax != _anchorMax || sizeDelta != _sizeDelta;
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _sizeDelta = sizeDelta;
    _anchoredPosition = position;
    PushPosition();
    if (rectChanged)
        RectChanged();
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays)
{
    // Adopts outside moves while the old parent and its reference still apply.
    Synchronise();
    transform().SetParent(parent, worldPositionStays);
    if (worldPositionStays)
        _anchoredPosition = glm::vec2(transform().localPosition()) - AnchorReference(ParentRectOf(*this));
    PushPosition();
    RectChanged();
}

void RectTransform::ForceUpdateRectTransforms()
{
    Synchronise();
    PushPosition();
    RectChanged();
}

void RectTransform::Awake()
{
    // Makes Synchronise push the fields instead of adopting whatever position the transform holds.
    _hasWritten = false;
    Synchronise();
    ChildRectsChanged();
}

void RectTransform::OnDestroy() { ChildRectsChanged(); }

void RectTransform::OnEnable() { Synchronise(); }

void RectTransform::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    // Moves made directly on the transform are taken into the anchored position before it is
    // written out.
    if (!visitor.IsReading())
        Synchronise();
    visitor.Field("_anchorMin", _anchorMin);
    visitor.Field("_anchorMax", _anchorMax);
    visitor.Field("_anchoredPosition", _anchoredPosition);
    visitor.Field("_sizeDelta", _sizeDelta);
    visitor.Field("_pivot", _pivot);
    if (visitor.IsReading()) {
        // The parent's fields may not be read yet: push once the element wakes or is next read.
        _hasWritten = false;
        ++_rectVersion;
    }
}

} // namespace engine::ui
