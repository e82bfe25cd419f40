#include "engine/core/Services.h"

namespace engine {

namespace {

std::unique_ptr<WallClock>& ClockSlot()
{
    static std::unique_ptr<WallClock> clock = std::make_unique<SystemWallClock>();
    return clock;
}

std::unique_ptr<Random>& RandomSlot()
{
    static std::unique_ptr<Random> random = std::make_unique<Random>();
    return random;
}

} // namespace

WallClock& Services::Clock() { return *ClockSlot(); }
Random& Services::Rng() { return *RandomSlot(); }

void Services::SetClock(std::unique_ptr<WallClock> clock)
{
    ClockSlot() = clock ? std::move(clock) : std::make_unique<SystemWallClock>();
}

void Services::SetRandom(std::unique_ptr<Random> random)
{
    RandomSlot() = random ? std::move(random) : std::make_unique<Random>();
}

void Services::ResetToDefaults()
{
    SetClock(nullptr);
    SetRandom(nullptr);
}

} // namespace engine
