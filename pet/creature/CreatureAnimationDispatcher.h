#pragma once

#include "foundation/EnumUtils.h"
#include "pet/Forward.h"
#include "pet/creature/CreatureAnimation.h"

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>

// Drives the state machine of a creature manager's current view (CreatureManager::AnimationDispatcher):
// the triggers the screens fire and the mood, fail state and sleep the manager pushes every frame.
// Every operation does nothing while there is no live view with a state machine.
class CreatureAnimationDispatcher {
public:
    // The member name is the trigger's name in the state machine.
    enum class Trigger : std::int32_t {
        OnHatch = -1000,
        OnReset = 0,
        OnReactionHappy = 10000,
        OnReactionSad = 11000,
        OnSleep = 20000,
        OnWake = 21000,
        OnPoopHappy = 30000,
        OnPoopSad = 31000,
    };

    // One without a manager or view.
    CreatureAnimationDispatcher() = default;
    CreatureAnimationDispatcher(CreatureManager& manager, CreatureView* creature);

    // A live view with a state machine.
    bool AbleToAnimate() const;

    void Idle() { Fire(Trigger::OnReset); }
    void Hatch() { Fire(Trigger::OnHatch); }
    void Sleep() { Fire(Trigger::OnSleep); }
    void Wake() { Fire(Trigger::OnWake); }
    void ReactHappy() { Fire(Trigger::OnReactionHappy); }
    void ReactSad() { Fire(Trigger::OnReactionSad); }
    void PoopHappy() { Fire(Trigger::OnPoopHappy); }
    void PoopSad() { Fire(Trigger::OnPoopSad); }
    // Withdraw a reaction trigger that no transition has used yet.
    void CancelReactionHappy() { Withdraw(Trigger::OnReactionHappy); }
    void CancelReactionSad() { Withdraw(Trigger::OnReactionSad); }

    // "IdleState" := the manager's mood, "FailState" := its fail state, "IsSleeping" := its sleep.
    void UpdateValues();

    // A wait, run on the manager, that ends when the state machine leaves the state it plays now; an
    // empty handle (nothing to wait for) without a view.
    engine::RoutineHandle WaitForAnimation();
    // A wait that ends when the named state, once entered, ends.
    engine::RoutineHandle WaitForAnimation(CreatureAnimation animation);
    // The state a CreatureAnimation names ("idle.idle_happy", "reactions.reaction_sad", "hatch"...);
    // one that is not configured (Idle among them) logs an error and names "idle".
    static std::string StateName(CreatureAnimation animation);

    ::Device* Device() const;
    CreatureView* View() const;

private:
    engine::Animator* StateMachine() const;
    void Fire(Trigger trigger);
    void Withdraw(Trigger trigger);

    engine::Ref<CreatureManager> _manager;
    engine::Ref<CreatureView> _creature;
};

constexpr auto EnumEntries(CreatureAnimationDispatcher::Trigger)
{
    using enum CreatureAnimationDispatcher::Trigger;
    return std::to_array<EnumEntry<CreatureAnimationDispatcher::Trigger>>({
        { OnHatch, "OnHatch" },
        { OnReset, "OnReset" },
        { OnReactionHappy, "OnReactionHappy" },
        { OnReactionSad, "OnReactionSad" },
        { OnSleep, "OnSleep" },
        { OnWake, "OnWake" },
        { OnPoopHappy, "OnPoopHappy" },
        { OnPoopSad, "OnPoopSad" },
    });
}
