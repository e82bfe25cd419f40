/*
 * Does the work the layout groups share: gathers the children, keeps the size totals, places
 * children along an axis and notices changes. The horizontal input step has to come first in a
 * pass, because it fills the child list. Placement writes each child's anchors and position from
 * the group's top-left corner. A hash of the group and its children, remembered when a pass ends,
 * is what CheckForChanges compares against to decide on a new pass.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/layout/EnabledLayoutGroups.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {

void RectOffset::Fields(FieldVisitor& visitor)
{
    visitor.Field("left", left);
    visitor.Field("right", right);
    visitor.Field("top", top);
    visitor.Field("bottom", bottom);
}

namespace {

// The object's combined kinds are tested first, which spares the component walk for objects
// without a LayoutElement. The static_cast rests on the kind bit alone, so only LayoutElement or a
// subclass may carry KIND_LAYOUT_ELEMENT. A disabled element's flag has no effect.
bool IgnoresLayout(const GameObject& object)
{
    if (!(ComponentKinds::KindsOf(object) & KIND_LAYOUT_ELEMENT))
        return false;
    for (const auto& component : object.Components())
        if ((ComponentKinds::Of(*component) & KIND_LAYOUT_ELEMENT) && component->enabled()
            && static_cast<const LayoutElement*>(component.get())->ignoreLayout())
            return true;
    return false;
}

// Makes the order of the values count, which a plain xor would not: two children that swap places
// give a different hash, collisions aside.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value)
{
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash;
}

} // namespace

// Adds a RectTransform when the object has none, so even a const caller such as GetStartOffset can
// change the object.
RectTransform& LayoutGroup::rectTransform() const
{
    auto* element = ComponentKinds::Find<RectTransform>(gameObject());
    if (!element)
        element = &gameObject().AddComponent<RectTransform>();
    return *element;
}

void LayoutGroup::SetPadding(RectOffset padding)
{
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment)
{
    if (_childAlignment == alignment)
        return;
    _childAlignment = alignment;
    SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // Rebuilt in each pass because the pointers are raw: a child may have been destroyed, moved or
    // deactivated since the last one.
    _rectChildren.clear();
    for (const auto& child : transform().Children()) {
        if (!child->activeInHierarchy() || IgnoresLayout(*child))
            continue;
        if (auto* element = ComponentKinds::Find<RectTransform>(*child, KIND_RECT_TRANSFORM))
            _rectChildren.push_back(element);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    TextAnchor anchor = ValidTextAnchor(_childAlignment);
    return axis == 0 ? HorizontalFraction(anchor) : VerticalFractionFromTop(anchor);
}

// Example: width 200, padding 10 left and 20 right, content 100. The required space is 130 and the
// surplus 70, so an alignment fraction of 0.5 gives 10 + 35 = 45. When the content is too big the
// surplus is negative: at width 100 it is -30 and the offset becomes -5, spreading the overflow by
// the same fraction.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    float requiredSpace = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    float availableSpace = rectTransform().rect().size()[axis];
    float surplus = availableSpace - requiredSpace;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size, float scale) const
{
    child.SetDrivenByLayout(true);
    // With both anchors on one point, sizeDelta is the size itself, which is why `size` can be
    // stored in it directly.
    child.SetAnchors({ 0, 1 }, { 0, 1 });
    glm::vec2 sizeDelta = child.sizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    glm::vec2 anchored = child.anchoredPosition();
    glm::vec2 pivot = child.pivot();
    // Positions grow downwards from the top edge but y grows upwards, hence the minus signs. For
    // position 10, size 40, pivot 0.5 and scale 1, x becomes 10 + 20 = 30 and y becomes -10 - 20 =
    // -30. The scale enters only the pivot's offset; the stored size stays unscaled. The other
    // axis keeps its value.
    anchored[axis] = axis == 0 ? position + size * pivot.x * scale : -position - size * (1 - pivot.y) * scale;
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxisKeepingSize(RectTransform& child, int axis, float position, float scale) const
{
    child.SetDrivenByLayout(true);
    child.SetAnchors({ 0, 1 }, { 0, 1 });
    float size = child.sizeDelta()[axis];
    glm::vec2 anchored = child.anchoredPosition();
    glm::vec2 pivot = child.pivot();
    anchored[axis] = axis == 0 ? position + size * pivot.x * scale : -position - size * (1 - pivot.y) * scale;
    child.SetAnchoredPosition(anchored);
}

// Covers the group's own rectangle version and, for each child in order, its identity, active flag
// and rectangle version. Children that ignore layout are hashed too, so a change to one of them
// also counts.
std::uint64_t LayoutGroup::LayoutState() const
{
    const RectTransform* own = ComponentKinds::Find<RectTransform>(gameObject(), KIND_RECT_TRANSFORM);
    std::uint64_t hash = own ? own->RectVersion() : 0;
    for (const auto& child : transform().Children()) {
        hash = Mix(hash, child->Id().index);
        hash = Mix(hash, child->Id().generation);
        hash = Mix(hash, child->activeSelf() ? 1 : 2);
        if (auto* element = ComponentKinds::Find<RectTransform>(*child, KIND_RECT_TRANSFORM))
            hash = Mix(hash, element->RectVersion());
    }
    return hash;
}

// Call it after the children are placed: a state taken earlier would miss the pass's own changes,
// and the next check would take them for new ones.
void LayoutGroup::RememberLayoutState() { _rememberedState = LayoutState(); }

// Leaves the remembered state alone, so each call marks the group again until a pass has ended.
void LayoutGroup::CheckForChanges()
{
    if (LayoutState() != _rememberedState)
        SetDirty();
}

void LayoutGroup::SetDirty()
{
    // Looks the component up without adding one, unlike rectTransform(); a group without a
    // RectTransform queues nothing.
    if (auto* element = ComponentKinds::Find<RectTransform>(gameObject()))
        LayoutRebuilder::MarkLayoutForRebuild(*element);
}

namespace {

std::vector<Ref<LayoutGroup>>& Enabled()
{
    static RunLocal<std::vector<Ref<LayoutGroup>>> groups;
    return *groups;
}

} // namespace

const std::vector<Ref<LayoutGroup>>& EnabledLayoutGroups() { return Enabled(); }

void LayoutGroup::OnEnable()
{
    auto& enabled = Enabled();
    // Drops this group's earlier entry along with those of destroyed groups, so that a group is
    // listed once however often it is enabled.
    std::erase_if(enabled, [this](const Ref<LayoutGroup>& group) { return !group || group.Get() == this; });
    enabled.emplace_back(*this);
    SetDirty();
}

void LayoutGroup::OnDisable()
{
    std::erase_if(Enabled(), [this](const Ref<LayoutGroup>& group) { return !group || group.Get() == this; });
    // The parent may lay this object out by our sizes: let it run again.
    if (auto* element = ComponentKinds::Find<RectTransform>(gameObject()))
        if (auto* parent = element->parentRectTransform())
            LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

void LayoutGroup::Fields(FieldVisitor& visitor)
{
    // Only the settings are visited. The totals, the child list and the remembered state come out
    // of a layout pass.
    Component::Fields(visitor);
    visitor.Field("_padding", _padding);
    visitor.Field("_childAlignment", _childAlignment);
}

} // namespace engine::ui
