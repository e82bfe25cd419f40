#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <glm/vec2.hpp>

// A marker for screen recordings: while the left Shift key is held it drops from above onto the
// pointer and follows it; released, it rises away.
class UIDebugFinger : public AbstractBehaviour {
public:
    static constexpr float INFLUENCE_TIME = 0.08f;

    float VisibleInfluence() const { return _visibleInfluence; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void TakeOutPosition();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::RectTransform> _parentRectTransform;
    bool _isVisible = false;
    float _visibleInfluence = 0;
    glm::vec2 _positionTouching { 0 };
    glm::vec2 _positionOut { 0 };
    bool _hasBeenShown = false;
};
