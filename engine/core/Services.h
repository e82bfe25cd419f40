#pragma once

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

namespace engine {

// The engine's core services of the current run: the wall clock and the shared random source.
// The run context owns them; its builder (or a test, through the context) replaces them.
class Services {
public:
    static WallClock& Clock();
    static Random& Rng();
};

} // namespace engine
