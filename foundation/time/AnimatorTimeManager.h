#pragma once

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "foundation/time/AbstractTimeManagerComponent.h"

// Drives the animator on its object with the time-layer speeds.
class AnimatorTimeManager : public AbstractTimeManagerComponent {
public:
    void Set() override;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::Animator> animator;
};
