/*
 * Plays child objects as frames: the list is gathered once at creation, and each step of the base
 * class switches the active child.
 */
#include "foundation/sequencing/ChildSequencer.h"

#include "engine/core/Transform.h"

void ChildSequencer::OnCreated()
{
    AbstractSequencer::OnCreated();
    _frames.clear();
    for (const auto& child : transform().Children())
        _frames.emplace_back(child.get());
}

void ChildSequencer::OnFrameSet()
{
    // Switches off every child, not just the previous one, because they may all start active.
    for (auto& frame : _frames)
        if (engine::GameObject* object = frame.Get())
            object->SetActive(false);
    if (engine::GameObject* current = _frames[static_cast<std::size_t>(CurrentFrameIndex())].Get())
        current->SetActive(true);
}
