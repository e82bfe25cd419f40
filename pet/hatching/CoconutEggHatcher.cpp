/*
 * Offers presses or shaking, where target 3 means nine seconds of shaking in all.
 */
#include "pet/hatching/CoconutEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

void CoconutEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::SandCastle)));
    RegisterDriver(std::make_unique<ShakeDriver>(3.f, HatchInto(CreatureID::Crab)));
}
