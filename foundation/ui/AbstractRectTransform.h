#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// Base of the text views: caches its object's UI rectangle, adding one when the object has none.
class AbstractRectTransform : public engine::Component {
public:
    engine::ui::RectTransform& rectTransform();
    // Makes sure the rectangle is known.
    void ValidateRectTransform();

protected:
    // Subclasses that extend the per-frame hook call this first.
    void Update() override;

    engine::Ref<engine::ui::RectTransform> _rectTransform;
};
