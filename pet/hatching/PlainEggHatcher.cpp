/*
 * Registers a press and a shake driver whose callbacks share one clock check, made at the moment
 * of hatching, which can replace either creature with Shadow.
 */
#include "pet/hatching/PlainEggHatcher.h"

#include "engine/core/Log.h"
#include "pet/hatching/EggHatcherDrivers.h"

#include <fmt/format.h>

#include <chrono>

bool PlainEggHatcher::IsShadowTime(TimeSpan timeOfDay)
{
    using namespace std::chrono_literals;
    // The window crosses midnight, so its two ends are joined by "or": 23:58:00 and 00:02:59 are
    // inside, 00:03:00 is not.
    return timeOfDay < 3min || timeOfDay >= 23h + 58min;
}

void PlainEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, [this] { HatchUnlessShadowTime(CreatureID::Default); }));
    RegisterDriver(std::make_unique<ShakeDriver>(2.f, [this] { HatchUnlessShadowTime(CreatureID::Scrambled); }));
}

void PlainEggHatcher::HatchUnlessShadowTime(CreatureID species)
{
    const TimeSpan timeOfDay = LocalTimeOfDay();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeOfDay).count();
    engine::Log::Info(fmt::format("[PlainEggHatcher] Time of day {:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60));
    Hatch(IsShadowTime(timeOfDay) ? CreatureID::Shadow : species);
}
