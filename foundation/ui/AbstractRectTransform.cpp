/*
 * Finds the object's UI rectangle on demand and remembers it, so repeated calls avoid the
 * component search.
 */
#include "foundation/ui/AbstractRectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/core/RectTransform.h"

engine::ui::RectTransform& AbstractRectTransform::rectTransform()
{
    if (auto* cached = _rectTransform.Get())
        return *cached;
    auto* found = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!found)
        found = &gameObject().AddComponent<engine::ui::RectTransform>();
    _rectTransform = engine::Ref(found);
    return *found;
}

void AbstractRectTransform::ValidateRectTransform() { rectTransform(); }

// Checking each frame refills the cache if it has become empty.
void AbstractRectTransform::Update() { ValidateRectTransform(); }
