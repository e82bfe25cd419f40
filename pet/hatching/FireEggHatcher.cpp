/*
 * Registers the two ways this egg can hatch, binding a creature to each driver.
 */
#include "pet/hatching/FireEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

void FireEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::Fireball)));
    RegisterDriver(std::make_unique<ShakeDriver>(3.f, HatchInto(CreatureID::Volcano)));
}
