/*
 * Offers presses and microphone noise as two separate ways to hatch different creatures.
 */
#include "pet/hatching/PoshEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

void PoshEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::Candle)));
    RegisterDriver(std::make_unique<MicDriver>(1.5f, HatchInto(CreatureID::Posh)));
}
