/*
 * Queues scripted pointer events until CollectEvents appends them, in call order, to the caller's
 * list and empties the queue.
 */
#include "engine/input/ScriptedInputBackend.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

ScriptedInputBackend& ScriptedInputBackend::Install()
{
    auto backend = std::make_unique<ScriptedInputBackend>();
    // Taken before the move, which leaves the unique_ptr empty; the object itself stays where it
    // is, so the reference is good for as long as the backend lives.
    ScriptedInputBackend& result = *backend;
    InputSystem::Instance().SetBackend(std::move(backend));
    return result;
}

void ScriptedInputBackend::PointerDown(int id, glm::vec2 position)
{
    _queued.push_back(InputEvent::Pointer(InputEvent::Kind::PointerDown, id, position));
}

void ScriptedInputBackend::PointerMove(int id, glm::vec2 position)
{
    _queued.push_back(InputEvent::Pointer(InputEvent::Kind::PointerMove, id, position));
}

void ScriptedInputBackend::PointerUp(int id, glm::vec2 position)
{
    _queued.push_back(InputEvent::Pointer(InputEvent::Kind::PointerUp, id, position));
}

// A cancel has no place of its own, so it carries a zero position.
void ScriptedInputBackend::PointerCancel(int id) { _queued.push_back(InputEvent::Pointer(InputEvent::Kind::PointerCancel, id, {})); }

void ScriptedInputBackend::CollectEvents(std::vector<InputEvent>& events)
{
    events.insert(events.end(), _queued.begin(), _queued.end());
    _queued.clear();
}

} // namespace engine::input
