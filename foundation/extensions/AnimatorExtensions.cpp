/*
 * Turns animator state changes into routines that poll the state's full path hash once per frame.
 * The public methods work out the target hash, wrap the animator in a Ref and start one of the
 * private routines on the given component. Each loop tests the Ref before it reads the hash, so a
 * destroyed animator ends the wait.
 */
#include "foundation/extensions/AnimatorExtensions.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace {

int CurrentHash(const engine::Ref<engine::Animator>& animator, int layer)
{
    return animator->GetCurrentAnimatorStateInfo(layer).fullPathHash;
}

// The Ref is taken by value because the routine outlives the call that starts it.
engine::Routine WaitToStart(engine::Ref<engine::Animator> animator, int target, int layer)
{
    while (animator && CurrentHash(animator, layer) != target)
        co_await engine::WaitFrame {};
}

engine::Routine WaitToLeaveFirstState(engine::Ref<engine::Animator> animator)
{
    if (!animator)
        co_return;
    int first = CurrentHash(animator, 0);
    // The loop waits a frame before its first comparison, since the hash just read would match
    // itself.
    do
        co_await engine::WaitFrame {};
    while (animator && CurrentHash(animator, 0) == first);
}

engine::Routine WaitToStartThenEnd(engine::Ref<engine::Animator> animator, int target, int layer)
{
    co_await WaitToStart(animator, target, layer);
    // If the animator was destroyed during the first wait, this loop ends at once.
    while (animator && CurrentHash(animator, layer) == target)
        co_await engine::WaitFrame {};
}

} // namespace

int AnimatorExtensions::GetStateName(const engine::Animator& animator, int layer, std::string_view animationName)
{
    // On a layer named "Base Layer", the state "Jump" gives the hash of "Base Layer.Jump".
    std::string path(animator.GetLayerName(layer));
    path += '.';
    path += animationName;
    return engine::Animator::StringToHash(path);
}

engine::RoutineHandle AnimatorExtensions::WaitForAnimationToStart(
    engine::Animator& animator, engine::Component& parent, std::string_view animationName, int layer)
{
    return parent.StartRoutine(WaitToStart(engine::Ref(&animator), GetStateName(animator, layer, animationName), layer));
}

engine::RoutineHandle AnimatorExtensions::WaitForAnimationToEnd(engine::Animator& animator, engine::Component& driver)
{
    return driver.StartRoutine(WaitToLeaveFirstState(engine::Ref(&animator)));
}

engine::RoutineHandle AnimatorExtensions::WaitForAnimationToEnd(
    engine::Animator& animator, engine::Component& driver, std::string_view animationName, int layer)
{
    return driver.StartRoutine(WaitToStartThenEnd(engine::Ref(&animator), GetStateName(animator, layer, animationName), layer));
}
