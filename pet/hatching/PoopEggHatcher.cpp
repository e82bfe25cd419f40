/*
 * Gives the egg two drivers, presses and shaking, that lead to different creatures.
 */
#include "pet/hatching/PoopEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

void PoopEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::Poop)));
    RegisterDriver(std::make_unique<ShakeDriver>(2.f, HatchInto(CreatureID::Fly)));
}
