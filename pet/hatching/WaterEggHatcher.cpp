/*
 * Registers one press driver that reads the local clock when it fires.
 */
#include "pet/hatching/WaterEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

#include <chrono>

bool WaterEggHatcher::IsNight(TimeSpan timeOfDay)
{
    using namespace std::chrono_literals;
    // The span crosses midnight, hence the "or": 04:00:00 is still night, 04:00:01 is day.
    return timeOfDay >= 23h || timeOfDay <= 4h;
}

void WaterEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(
        PRESSES_TO_HATCH, [this] { Hatch(IsNight(LocalTimeOfDay()) ? CreatureID::Fish_Angler : CreatureID::Fish_Jelly); }));
}
