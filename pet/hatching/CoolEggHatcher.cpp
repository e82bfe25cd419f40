/*
 * Gives the egg two separate ways to hatch; presses and shaking never add up together.
 */
#include "pet/hatching/CoolEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

void CoolEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::CoolZof)));
    RegisterDriver(std::make_unique<ShakeDriver>(2.f, HatchInto(CreatureID::ScientistZof)));
}
