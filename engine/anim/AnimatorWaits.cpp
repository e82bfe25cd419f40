/*
 * Lets a routine wait until an animator layer enters or leaves a state, by polling KeepWaiting,
 * which returns true while the wait goes on. The first poll, not the constructor, fixes the
 * full-path hash to watch; later polls compare it with the layer's current state. A wait found to
 * be impossible logs a warning and returns false, so it ends instead of hanging. The animator is
 * fetched anew at each poll, as it may be gone by then.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/WaitForStateEnter.h"
#include "engine/anim/WaitForStateEnterThenExit.h"
#include "engine/anim/WaitForStateExit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

void Stop(const char* wait, const std::string& why) { Log::Warning(std::string("[Animator] ") + wait + " ended early: " + why); }

// The full-path hash of the named state, or 0 after logging why the wait cannot go on.
int ResolveState(const char* wait, Animator* animator, const std::string& name, int layer)
{
    // Callers pass the pointer unchecked on their first poll, so null has to be handled before the
    // calls below.
    if (!animator) {
        Stop(wait, "the animator is gone");
        return 0;
    }
    if (!animator->GetCurrentAnimatorStateInfo(layer).IsValid()) {
        Stop(wait, "'" + animator->gameObject().Name() + "' plays nothing on layer " + std::to_string(layer));
        return 0;
    }
    int hash = animator->FindStateHash(layer, name);
    if (hash == 0) {
        Stop(wait, "'" + animator->gameObject().Name() + "' has no state '" + name + "' on layer " + std::to_string(layer));
        return 0;
    }
    if (animator->IsStateClipMissing(layer, hash)) {
        Stop(wait, "the clip of the state '" + name + "' of '" + animator->gameObject().Name() + "' is missing");
        return 0;
    }
    return hash;
}

} // namespace

WaitForStateExit::WaitForStateExit(Animator& animator, int layer)
    : _animator(animator)
    , _layer(layer)
{
}

bool WaitForStateExit::KeepWaiting()
{
    Animator* animator = _animator.Get();
    if (!animator) {
        Stop("WaitForStateExit", "the animator is gone");
        return false;
    }
    // The state to leave is whichever one is current at the first poll, so a state change between
    // construction and that poll is not counted as the exit.
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(_layer);
    if (!_started) {
        _started = true;
        if (!info.IsValid()) {
            Stop("WaitForStateExit", "'" + animator->gameObject().Name() + "' plays nothing on layer " + std::to_string(_layer));
            return false;
        }
        if (animator->IsStateClipMissing(_layer, info.fullPathHash)) {
            Stop("WaitForStateExit", "the clip of the current state of '" + animator->gameObject().Name() + "' is missing");
            return false;
        }
        _state = info.fullPathHash;
        return true;
    }
    // If the layer stops playing, its hash reads 0, which differs from the stored one, so the wait
    // ends without a warning.
    return info.fullPathHash == _state;
}

WaitForStateEnter::WaitForStateEnter(Animator& animator, std::string_view state, int layer)
    : _animator(animator)
    , _name(state)
    , _layer(layer)
{
}

bool WaitForStateEnter::KeepWaiting()
{
    Animator* animator = _animator.Get();
    if (!_started) {
        _started = true;
        // Runs once; 0 means the reason is already logged. The null check further down therefore
        // serves later polls, when the animator has gone in the meantime.
        _state = ResolveState("WaitForStateEnter", animator, _name, _layer);
        if (_state == 0)
            return false;
    }
    if (!animator) {
        Stop("WaitForStateEnter", "the animator is gone");
        return false;
    }
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(_layer);
    if (!info.IsValid()) {
        Stop("WaitForStateEnter", "'" + animator->gameObject().Name() + "' stopped playing");
        return false;
    }
    // Already being in the state ends the wait on the first poll. During a cross-fade the source
    // stays current, so the wait lasts until the fade into the state is complete.
    return info.fullPathHash != _state;
}

WaitForStateEnterThenExit::WaitForStateEnterThenExit(Animator& animator, std::string_view state, int layer)
    : _animator(animator)
    , _name(state)
    , _layer(layer)
{
}

bool WaitForStateEnterThenExit::KeepWaiting()
{
    Animator* animator = _animator.Get();
    if (!_started) {
        _started = true;
        _state = ResolveState("WaitForStateEnterThenExit", animator, _name, _layer);
        if (_state == 0)
            return false;
    }
    if (!animator) {
        Stop("WaitForStateEnterThenExit", "the animator is gone");
        return false;
    }
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(_layer);
    bool inState = info.fullPathHash == _state;
    if (!_entered) {
        if (!info.IsValid()) {
            Stop("WaitForStateEnterThenExit", "'" + animator->gameObject().Name() + "' stopped playing");
            return false;
        }
        // Returns true even when the state has just been seen, so the exit is looked for from the
        // next poll on. The wait thus takes at least two polls.
        _entered = inState;
        return true;
    }
    // Once entered, a layer that stops playing counts as having left the state: its hash of 0
    // cannot equal `_state`, which is not 0 here.
    return inState;
}

} // namespace engine
