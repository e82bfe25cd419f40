#pragma once

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

#include <memory>

namespace engine {

// The engine's replaceable core services: the wall clock and the shared random source.
// They exist from first use; tests swap them for fakes and restore them with ResetToDefaults().
class Services {
public:
    static WallClock& Clock();
    static Random& Rng();

    static void SetClock(std::unique_ptr<WallClock> clock);
    static void SetRandom(std::unique_ptr<Random> random);
    static void ResetToDefaults();
};

} // namespace engine
