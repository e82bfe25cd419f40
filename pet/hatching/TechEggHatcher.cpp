#include "pet/hatching/TechEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

// Presses and shaking get a driver each, and the driver that completes names the creature.
void TechEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::Robot_Box)));
    RegisterDriver(std::make_unique<ShakeDriver>(2.f, HatchInto(CreatureID::Planet)));
}
