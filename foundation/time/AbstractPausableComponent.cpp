/*
 * Registers the component with the pause manager from creation to destruction, so that pausing can
 * switch it off and unpausing can restore it.
 */
#include "foundation/time/AbstractPausableComponent.h"

#include "foundation/time/PauseManager.h"

engine::Routine AbstractPausableComponent::WaitForPause_CR()
{
    while (PauseManager::GetState() == PauseManager::State::Paused)
        co_await engine::WaitFrame {};
}

void AbstractPausableComponent::OnLevelEnd()
{
    StopAllRoutines();
    SetEnabled(false);
}

void AbstractPausableComponent::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // A component created during a pause gets this state back at the unpause.
    preEnabled = enabled();
    PauseManager::AddChild(*this);
}

void AbstractPausableComponent::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    PauseManager::RemoveChild(*this);
}
