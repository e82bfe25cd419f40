/*
 * Turns animation requests into trigger, integer and bool writes on the current view's animator,
 * and builds the waits that screens use to follow a state. Each operation looks the animator up
 * again through the view reference, so once the view is gone the call does nothing. Pushing values
 * and waiting also need the manager, which supplies the values and runs the wait.
 */
#include "pet/creature/CreatureAnimationDispatcher.h"

#include "data/vocabulary/EnumText.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/core/Log.h"
#include "foundation/extensions/AnimatorExtensions.h"
#include "pet/creature/CreatureManager.h"
#include "pet/creature/CreatureView.h"

CreatureAnimationDispatcher::CreatureAnimationDispatcher(CreatureManager& manager, CreatureView* creature)
    : _manager(manager)
    , _creature(creature)
{
}

engine::Animator* CreatureAnimationDispatcher::StateMachine() const
{
    const CreatureView* view = _creature.Get();
    return view ? view->StateMachine() : nullptr;
}

CreatureView* CreatureAnimationDispatcher::View() const { return _creature.Get(); }

bool CreatureAnimationDispatcher::AbleToAnimate() const { return StateMachine() != nullptr; }

void CreatureAnimationDispatcher::Fire(Trigger trigger)
{
    if (engine::Animator* animator = StateMachine())
        animator->SetTrigger(EnumName(trigger));
}

// A trigger stays set until a transition uses it, so a reaction left pending could still play
// later, when the state machine reaches a state that accepts it.
void CreatureAnimationDispatcher::Withdraw(Trigger trigger)
{
    if (engine::Animator* animator = StateMachine())
        animator->ResetTrigger(EnumName(trigger));
}

void CreatureAnimationDispatcher::UpdateValues()
{
    engine::Animator* animator = StateMachine();
    const CreatureManager* manager = _manager.Get();
    if (!animator || !manager)
        return;
    // Hashed at compile time, since this runs every frame. The strings must match the parameter
    // names in the state machine.
    constexpr int idleState = engine::AnimatorHash("IdleState");
    constexpr int failState = engine::AnimatorHash("FailState");
    constexpr int isSleeping = engine::AnimatorHash("IsSleeping");
    // The animator receives the enum's underlying number, so renumbering either enum changes what
    // its transitions compare against.
    animator->SetInteger(idleState, static_cast<int>(manager->Mood()));
    animator->SetInteger(failState, static_cast<int>(manager->FailState()));
    animator->SetBool(isSleeping, manager->IsSleeping());
}

engine::RoutineHandle CreatureAnimationDispatcher::WaitForAnimation()
{
    engine::Animator* animator = StateMachine();
    CreatureManager* manager = _manager.Get();
    if (!animator || !manager)
        return {};
    // No state is named, so what is waited for depends on the moment of the call. For a state that
    // a trigger has yet to bring on, use the overload that takes an animation.
    return AnimatorExtensions::WaitForAnimationToEnd(*animator, *manager);
}

engine::RoutineHandle CreatureAnimationDispatcher::WaitForAnimation(CreatureAnimation animation)
{
    engine::Animator* animator = StateMachine();
    CreatureManager* manager = _manager.Get();
    if (!animator || !manager)
        return {};
    return AnimatorExtensions::WaitForAnimationToEnd(*animator, *manager, StateName(animation));
}

std::string CreatureAnimationDispatcher::StateName(CreatureAnimation animation)
{
    using enum CreatureAnimation;
    // The group prefix comes on top of the full member name: Sleep_Start gives "sleep_start" and
    // then "sleep.sleep_start". Hatch alone has no group.
    const std::string member = LowerCaseName(animation);
    switch (animation) {
    case Hatch: return member;
    case Idle_Happy:
    case Idle_Neutral:
    case Idle_Sad:
    case Idle_Tired:
    case Idle_Uneasy: return "idle." + member;
    case Reaction_Happy:
    case Reaction_Sad: return "reactions." + member;
    case Sleep_Start:
    case Sleep_Sleeping:
    case Sleep_End: return "sleep." + member;
    case Poop_Happy:
    case Poop_Sad: return "poop." + member;
    case Fail_Dead:
    case Fail_Ran: return "fail." + member;
    // Idle has no case of its own and ends up here, as would a number outside the enum. The caller
    // still gets a usable state name after the error.
    default:
        engine::Log::Error("[CreatureManager.AnimationDispatcher] CreatureAnimation." + EnumName(animation) + " has not been configured!");
        return "idle";
    }
}

::Device* CreatureAnimationDispatcher::Device() const
{
    const CreatureManager* manager = _manager.Get();
    return manager ? manager->Device() : nullptr;
}
