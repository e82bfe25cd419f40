/*
 * Pits 33 button presses against four seconds of shaking; the first to finish decides the species.
 */
#include "pet/hatching/CafeEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

void CafeEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::Cup)));
    RegisterDriver(std::make_unique<ShakeDriver>(2.f, HatchInto(CreatureID::Umbrella)));
}
