/*
 * Registers a single press driver whose creature is drawn when the callback runs, not at set-up.
 */
#include "pet/hatching/OfficeEggHatcher.h"

#include "engine/core/Services.h"
#include "pet/hatching/EggHatcherDrivers.h"

void OfficeEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(
        PRESSES_TO_HATCH, [this] { Hatch(engine::Services::Rng().Value() > 0.5f ? CreatureID::Paper : CreatureID::Pencil); }));
}
