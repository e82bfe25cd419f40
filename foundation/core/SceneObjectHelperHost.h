#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The component of a helper object: it carries routines and raises its callback lists for code that has
// no component of its own. Each list is raised at its moment when it is not empty.
class SceneObjectHelperHost final : public engine::Component {
public:
    engine::Event<> OnFrameEvent;
    engine::Event<> OnFixedStepEvent;
    engine::Event<> OnLateFrameEvent;
    // Raised when the host is destroyed, before the other lists are emptied.
    engine::Event<> OnDestroyedEvent;

    // Empties the every-frame, fixed-step and after-frame lists.
    void clear();

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
};
