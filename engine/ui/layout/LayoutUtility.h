#pragma once

#include "engine/ui/Forward.h"
#include "engine/ui/core/RectTransform.h"

namespace engine::ui {

// Reads the combined layout opinion of all enabled layout sources on an element's object.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& element, Axis axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform& element, Axis axis);
    static float GetFlexibleSize(const RectTransform& element, Axis axis);

    static float GetMinWidth(const RectTransform& element) { return GetMinSize(element, Axis::Horizontal); }
    static float GetPreferredWidth(const RectTransform& element) { return GetPreferredSize(element, Axis::Horizontal); }
    static float GetFlexibleWidth(const RectTransform& element) { return GetFlexibleSize(element, Axis::Horizontal); }
    static float GetMinHeight(const RectTransform& element) { return GetMinSize(element, Axis::Vertical); }
    static float GetPreferredHeight(const RectTransform& element) { return GetPreferredSize(element, Axis::Vertical); }
    static float GetFlexibleHeight(const RectTransform& element) { return GetFlexibleSize(element, Axis::Vertical); }

    struct Sizes {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };
    // The three sizes along one axis in one pass over the sources (preferred at least min).
    static Sizes GetSizes(const RectTransform& element, Axis axis);

    // The winning value of `property` among the sources, or `fallback` when none has an opinion.
    static float GetLayoutProperty(const RectTransform& element, float (LayoutElementSource::*property)() const, float fallback);
};

} // namespace engine::ui
