/*
 * Gives game code static access to the current frame's input. Each call looks up the running
 * engine's InputSystem afresh and forwards to it, or answers with a neutral value when there is
 * none, so callers need no check of their own.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

#include <cassert>

namespace engine::input {

namespace {

// These outlive every call because they are handed out by reference when there is no system.
const std::vector<Touch> NO_TOUCHES;
const std::string NO_TEXT;

} // namespace

bool Input::GetKey(KeyCode key)
{
    const InputSystem* system = InputSystem::Current();
    return system && system->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key)
{
    const InputSystem* system = InputSystem::Current();
    return system && system->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key)
{
    const InputSystem* system = InputSystem::Current();
    return system && system->GetKeyUp(key);
}

bool Input::AnyKeyDown()
{
    const InputSystem* system = InputSystem::Current();
    return system && system->AnyKeyDown();
}

int Input::TouchCount() { return static_cast<int>(Touches().size()); }

const Touch& Input::GetTouch(int index)
{
    const auto& touches = Touches();
    // The assertion catches a bad index in debug builds; without assertions, at() throws instead.
    assert(index >= 0 && index < static_cast<int>(touches.size()));
    return touches.at(static_cast<std::size_t>(index));
}

const std::vector<Touch>& Input::Touches()
{
    const InputSystem* system = InputSystem::Current();
    // No copy is made: the reference leads to the system's own list, whose contents change at the
    // next BeginFrame.
    return system ? system->Touches() : NO_TOUCHES;
}

glm::vec2 Input::ScrollDelta()
{
    const InputSystem* system = InputSystem::Current();
    return system ? system->ScrollDelta() : glm::vec2 { 0, 0 };
}

const std::string& Input::TextTyped()
{
    const InputSystem* system = InputSystem::Current();
    return system ? system->TextTyped() : NO_TEXT;
}

void Input::SetTextInputActive(bool active)
{
    // Without a system the request is dropped, not remembered for one installed later.
    if (InputSystem* system = InputSystem::Current())
        system->SetTextInputActive(active);
}

const std::vector<TextInputEvent>& Input::TextInputEvents()
{
    static const std::vector<TextInputEvent> NONE;
    const InputSystem* system = InputSystem::Current();
    return system ? system->TextInputEvents() : NONE;
}

glm::vec3 Input::Acceleration()
{
    const InputSystem* system = InputSystem::Current();
    // At rest gravity still reads as 1 g, so the neutral value is not zero.
    return system ? system->Acceleration() : glm::vec3 { 0, 0, -1 };
}

} // namespace engine::input
