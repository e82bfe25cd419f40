/*
 * Finds the animator once, at creation, and hands it the effective speed then and on later speed
 * changes; without an animator the component destroys itself.
 */
#include "foundation/time/AnimatorTimeManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AnimatorTimeManager::OnCreated()
{
    AbstractTimeManagerComponent::OnCreated();
    animator = engine::Ref(gameObject().GetComponent<engine::Animator>());
    if (!animator) {
        engine::Log::Error("AnimatorTimeManager needs Animator component", this);
        engine::Destroy(*this);
        return;
    }
    Set();
}

void AnimatorTimeManager::Set()
{
    // Set can run before OnCreated has found the animator.
    if (engine::Animator* target = animator.Get())
        target->SetSpeed(EffectiveSpeed());
}
