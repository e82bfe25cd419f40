/*
 * Sets a UI element's offsets from its anchors, including a preset that stretches it over its
 * parent.
 */
#include "foundation/ui/CustomRectTransformExtensions.h"

#include "engine/core/Transform.h"
#include "engine/ui/core/RectTransform.h"

namespace RektTransform {

void CustomRectTransformExtensions::SetOffsets(engine::ui::RectTransform& rect, const MinMax& offsets)
{
    rect.SetOffsetMin(offsets.min);
    rect.SetOffsetMax(offsets.max);
}

void CustomRectTransformExtensions::ResetOffsets(engine::ui::RectTransform& rect)
{
    rect.SetOffsetMin({ 0.f, 0.f });
    rect.SetOffsetMax({ 0.f, 0.f });
}

void CustomRectTransformExtensions::SetExpanded(engine::ui::RectTransform& rect)
{
    rect.transform().SetLocalPosition(glm::vec3(0.f));
    rect.SetAnchors({ 0.f, 0.f }, { 1.f, 1.f });
    // Comes last, so the corners end exactly on the new anchors whatever the earlier writes did to
    // the offsets.
    ResetOffsets(rect);
}

} // namespace RektTransform
