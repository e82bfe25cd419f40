/*
 * Reaches the run's ad SDK through RunBackend, giving it a factory for NullAdMediation and
 * ownership of any replacement.
 */
#include "engine/platform/AdMediation.h"

#include "engine/core/RunBackend.h"

namespace engine {

AdMediation& AdMediation::Current()
{
    return RunBackend<AdMediation>::Current([] { return std::make_unique<NullAdMediation>(); });
}

void AdMediation::Use(std::unique_ptr<AdMediation> mediation) { RunBackend<AdMediation>::Use(std::move(mediation)); }

} // namespace engine
