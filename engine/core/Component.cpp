/*
 * Connects a component to its game object and to the current runtime, which holds the component
 * lists and the routines. Name, transform and active state come from the game object, while
 * routines are started and stopped under the component's own id. Teardown and stopping check that
 * a runtime exists, but StartRoutine requires one.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component()
{
    if (Runtime::Exists()) {
        auto& runtime = Runtime::Current();
        runtime.Unlist(*this);
        runtime.Routines().StopAllOwnedBy(Id());
    }
}

Transform& Component::transform() const { return _gameObject->transform(); }

const std::string& Component::Name() const { return _gameObject->Name(); }

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    // Set before the runtime is notified, so that isActiveAndEnabled already gives the new state
    // during that call.
    _enabled = enabled;
    if (Runtime::Exists())
        Runtime::Current().ComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    // Only the object's active state counts here, so a disabled component can still start
    // routines.
    if (!_gameObject->activeInHierarchy()) {
        Log::Warning("[Routine] Routine couldn't be started because the game object '" + Name() + "' is inactive");
        return {};
    }
    // The first step runs inside this call, as game code under the runtime.
    Runtime::DispatchScope dispatching(Runtime::Current());
    return Runtime::Current().Routines().Start(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle)
{
    if (handle && Runtime::Exists())
        Runtime::Current().Routines().Stop(handle.Id());
}

void Component::StopAllRoutines()
{
    if (Runtime::Exists())
        Runtime::Current().Routines().StopAllOwnedBy(Id());
}

} // namespace engine
