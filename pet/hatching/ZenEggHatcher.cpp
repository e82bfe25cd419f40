/*
 * Registers one press driver that draws when it fires: 0.85 gives Panda, exactly 0.8 still Bamboo.
 */
#include "pet/hatching/ZenEggHatcher.h"

#include "engine/core/Services.h"
#include "pet/hatching/EggHatcherDrivers.h"

void ZenEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(
        PRESSES_TO_HATCH, [this] { Hatch(engine::Services::Rng().Value() > 0.8f ? CreatureID::Panda : CreatureID::Bamboo); }));
}
