/*
 * Merges what the enabled sources on one object say about its size. GetLayoutProperty settles a
 * single property, and GetSizes settles three at once by the same rule, so a change to the rule
 * has to be made in both. Nothing is cached: the values are read from the sources at each call, so
 * they are only as fresh as the last Calculate calls.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/core/ComponentKinds.h"
#include "engine/ui/layout/LayoutElementSource.h"

#include <algorithm>

namespace engine::ui {

// Example: 50 at priority 1 beats 80 at priority 0, while at equal priorities 80 wins. A source
// answering -1 is passed over whatever its priority, so it cannot hide a lower one.
float LayoutUtility::GetLayoutProperty(const RectTransform& element, float (LayoutElementSource::*property)() const, float fallback)
{
    float result = fallback;
    int bestPriority = -2147483647;
    bool found = false;
    for (const ComponentSummary::Entry& entry : element.Summary().entries()) {
        if (!entry.source || !entry.component->enabled())
            continue;
        const LayoutElementSource* source = entry.source;
        float value = (source->*property)();
        if (value < 0)
            continue;
        int priority = source->layoutPriority();
        // `found` lets the first opinion in whatever its priority, so the starting value of
        // bestPriority never decides.
        if (!found || priority > bestPriority) {
            result = value;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority && value > result) {
            result = value;
        }
    }
    return result;
}

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform& element, Axis axis)
{
    // Per property: the highest priority with an opinion wins; among equals, the largest value.
    float values[3] = { 0, 0, 0 };
    int priorities[3] = { 0, 0, 0 };
    bool found[3] = { false, false, false };
    bool horizontal = axis == Axis::Horizontal;
    for (const ComponentSummary::Entry& entry : element.Summary().entries()) {
        if (!entry.source || !entry.component->enabled())
            continue;
        const LayoutElementSource* source = entry.source;
        float candidates[3]
            = { horizontal ? source->minWidth() : source->minHeight(), horizontal ? source->preferredWidth() : source->preferredHeight(),
                  horizontal ? source->flexibleWidth() : source->flexibleHeight() };
        int priority = source->layoutPriority();
        // Each property is settled by itself, so the minimum may come from one source and the
        // preferred size from another.
        for (int i = 0; i < 3; ++i) {
            if (candidates[i] < 0)
                continue;
            // The priorities start at 0, so without `found` a source of negative priority would
            // never count.
            if (!found[i] || priority > priorities[i]) {
                values[i] = candidates[i];
                priorities[i] = priority;
                found[i] = true;
            } else if (priority == priorities[i] && candidates[i] > values[i]) {
                values[i] = candidates[i];
            }
        }
    }
    // The winners may disagree: a minimum of 60 with a preferred size of 40 gives a preferred size
    // of 60. A property without an opinion is 0.
    return { values[0], std::max(values[0], values[1]), values[2] };
}

float LayoutUtility::GetMinSize(const RectTransform& element, Axis axis)
{
    return axis == Axis::Horizontal ? GetLayoutProperty(element, &LayoutElementSource::minWidth, 0)
                                    : GetLayoutProperty(element, &LayoutElementSource::minHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& element, Axis axis)
{
    // The minimum is settled separately and then used as a floor, which gives the same result as
    // GetSizes.
    if (axis == Axis::Horizontal)
        return std::max(GetLayoutProperty(element, &LayoutElementSource::minWidth, 0),
            GetLayoutProperty(element, &LayoutElementSource::preferredWidth, 0));
    return std::max(GetLayoutProperty(element, &LayoutElementSource::minHeight, 0),
        GetLayoutProperty(element, &LayoutElementSource::preferredHeight, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& element, Axis axis)
{
    return axis == Axis::Horizontal ? GetLayoutProperty(element, &LayoutElementSource::flexibleWidth, 0)
                                    : GetLayoutProperty(element, &LayoutElementSource::flexibleHeight, 0);
}

} // namespace engine::ui
