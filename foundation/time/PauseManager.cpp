/*
 * Keeps the pause state, the global speed from before the pause and the registered components in
 * one run-local record. Pausing saves and zeroes the speed, then disables the components;
 * unpausing reverses both. Each Pause records these values anew, so the two calls must alternate,
 * as they do through Toggle.
 */
#include "foundation/time/PauseManager.h"

#include "engine/core/RunLocal.h"
#include "foundation/time/AbstractPausableComponent.h"
#include "foundation/time/TimeManager.h"

#include <algorithm>

namespace {

struct PauseState {
    PauseManager::State state = PauseManager::State::Unpaused;
    float oldSpeed = 1.f;
    std::vector<engine::Ref<AbstractPausableComponent>> children;
};

PauseState& Data()
{
    static engine::RunLocal<PauseState> data;
    return *data;
}

} // namespace

PauseManager::State PauseManager::GetState() { return Data().state; }

float PauseManager::OldSpeed() { return Data().oldSpeed; }

void PauseManager::Pause()
{
    // Set before the speed changes, so that handlers of OnChangedEvent already see the new state.
    Data().state = State::Paused;
    // Must precede the zeroing: a pause at speed 0.5 stores 0.5, which Unpause sets again.
    Data().oldSpeed = TimeManager::GlobalSpeed();
    TimeManager::SetGlobalSpeed(0.f);
    SetChildren(false);
}

void PauseManager::Unpause()
{
    Data().state = State::Unpaused;
    TimeManager::SetGlobalSpeed(Data().oldSpeed);
    SetChildren(true);
}

void PauseManager::Toggle()
{
    if (Data().state == State::Paused)
        Unpause();
    else
        Pause();
}

void PauseManager::AddChild(AbstractPausableComponent& child) { Data().children.emplace_back(&child); }

void PauseManager::RemoveChild(AbstractPausableComponent& child)
{
    auto& children = Data().children;
    auto found = std::find_if(children.begin(), children.end(), [&](const auto& ref) { return ref.Get() == &child; });
    if (found != children.end())
        children.erase(found);
}

void PauseManager::SetChildren(bool enabled)
{
    auto& children = Data().children;
    // An index stays usable if a child's hook registers another child and the vector reallocates.
    for (std::size_t i = 0; i < children.size();) {
        AbstractPausableComponent* child = children[i].Get();
        if (!child) {
            // The erase moves the next child into this slot, so the index must not advance.
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (enabled) {
            child->SetEnabled(child->preEnabled);
        } else {
            child->preEnabled = child->enabled();
            child->SetEnabled(false);
        }
        ++i;
    }
}

int PauseManager::ChildCount() { return static_cast<int>(Data().children.size()); }
