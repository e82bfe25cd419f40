#pragma once

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"

// Advances the animator on its object only every few frames, by the time of those frames, for a
// low-frame-rate look (the default 4 at 30 frames per second moves it 7.5 times a second).
class StopMotionAnimator : public AbstractBehaviour {
public:
    int framesToSkip = 4;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Routine Stepping();

    engine::Ref<engine::Animator> _animator;
};
