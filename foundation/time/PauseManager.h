#pragma once

#include "engine/core/Ref.h"
#include "foundation/EnumUtils.h"

#include <vector>

class AbstractPausableComponent;

// The static pause switch: pausing stops the global speed and disables the registered pausable
// components; unpausing restores both.
class PauseManager {
public:
    enum class State : int {
        Unpaused = 0,
        Paused = 1,
    };

    static State GetState();
    static float OldSpeed();

    static void Pause();
    static void Unpause();
    static void Toggle();
    static void AddChild(AbstractPausableComponent& child);
    static void RemoveChild(AbstractPausableComponent& child);
    // Walks the children in order, dropping destroyed ones: disabling records each child's enabled state
    // first, enabling restores it.
    static void SetChildren(bool enabled);
    static int ChildCount();
};

constexpr auto EnumEntries(PauseManager::State)
{
    using enum PauseManager::State;
    return std::to_array<EnumEntry<PauseManager::State>>({ { Unpaused, "Unpaused" }, { Paused, "Paused" } });
}
