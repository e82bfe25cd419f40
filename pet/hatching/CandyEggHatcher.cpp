/*
 * Registers presses before shaking, so if both finish in one frame Lollipop hatches.
 */
#include "pet/hatching/CandyEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

void CandyEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::Lollipop)));
    RegisterDriver(std::make_unique<ShakeDriver>(2.f, HatchInto(CreatureID::IceCream)));
}
