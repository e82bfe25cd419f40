/*
 * Forwards both calls to whichever run context is current, storing nothing.
 */
#include "engine/core/Services.h"

#include "engine/core/RunContext.h"

namespace engine {

WallClock& Services::Clock() { return RunContext::Current().Clock(); }
Random& Services::Rng() { return RunContext::Current().Rng(); }

} // namespace engine
