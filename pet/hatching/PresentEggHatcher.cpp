/*
 * Binds one creature to the press count and another to the shake target.
 */
#include "pet/hatching/PresentEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

void PresentEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::RibbonZof)));
    RegisterDriver(std::make_unique<ShakeDriver>(4.f, HatchInto(CreatureID::Present)));
}
