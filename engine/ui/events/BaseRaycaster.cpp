/*
 * Ties a raycaster's place in the event system's list to its being enabled.
 */
#include "engine/ui/events/BaseRaycaster.h"

#include "engine/ui/events/EventSystem.h"

namespace engine::ui {

void BaseRaycaster::OnEnable() { EventSystem::Instance().AddRaycaster(*this); }

void BaseRaycaster::OnDisable()
{
    // Find gives null once the runtime or its event system is gone.
    if (EventSystem* system = EventSystem::Find())
        system->RemoveRaycaster(*this);
}

} // namespace engine::ui
