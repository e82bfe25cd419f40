/*
 * Drives an Animator by hand in coarse steps. OnCreated finds it and starts Stepping, a routine
 * that collects the component's local frame time and hands it over in one piece every framesToSkip
 * frames. The animation therefore keeps its overall speed and only looks choppier.
 */
#include "foundation/sequencing/StopMotionAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

void StopMotionAnimator::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("framesToSkip", framesToSkip);
}

void StopMotionAnimator::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _animator = engine::Ref(gameObject().GetComponent<engine::Animator>());
    if (!_animator) {
        engine::Log::Error("[StopMotionAnimator] " + gameObject().Name() + " has no Animator", this);
        // Leaves before the routine starts, so a component without an Animator does no work per
        // frame.
        return;
    }
    _animator->SetUpdateMode(engine::AnimatorUpdateMode::Normal);
    _animator->StopPlayback();
    StartRoutine(Stepping());
}

engine::Routine StopMotionAnimator::Stepping()
{
    float accumulated = 0.f;
    int frames = 0;
    while (true) {
        co_await engine::WaitFrame {};
        accumulated += LocalDeltaTime();
        ++frames;
        // Below 1 would never step; such authored values step every frame.
        if (frames >= std::max(framesToSkip, 1)) {
            if (engine::Animator* animator = _animator.Get())
                animator->Advance(accumulated);
            // Time and count restart together, so no frame's time is handed over twice. With 4
            // frames of 0.03 s each, the animator gets a single step of 0.12 s.
            accumulated = 0.f;
            frames = 0;
        }
    }
}
