#pragma once

#include "foundation/ui/RektTransformMinMax.h"

#include "engine/ui/Forward.h"

namespace RektTransform {

struct CustomRectTransformExtensions {
    // The offsets from an anchor box (so, like it, within 0..1).
    static void SetOffsets(engine::ui::RectTransform& rect, const MinMax& offsets);
    static void ResetOffsets(engine::ui::RectTransform& rect);
    // Local position zero, anchors (0, 0)-(1, 1), offsets zero: the element fills its parent.
    static void SetExpanded(engine::ui::RectTransform& rect);
};

} // namespace RektTransform
