/*
 * Sets up a press driver and a shake driver, each with its own creature.
 */
#include "pet/hatching/PicnicEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

void PicnicEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::Bread)));
    RegisterDriver(std::make_unique<ShakeDriver>(2.f, HatchInto(CreatureID::Bee)));
}
