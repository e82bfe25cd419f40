/*
 * Registers presses and shaking side by side, so the player's action decides the creature.
 */
#include "pet/hatching/SnowEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

void SnowEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::Snowball)));
    RegisterDriver(std::make_unique<ShakeDriver>(2.f, HatchInto(CreatureID::Snowman)));
}
