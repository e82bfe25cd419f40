/*
 * Keeps the run's games service in RunBackend, with a factory for NullGamesPlatform as the default
 * and Use to replace it.
 */
#include "engine/platform/GamesPlatform.h"

#include "engine/core/RunBackend.h"

namespace engine {

GamesPlatform& GamesPlatform::Current()
{
    return RunBackend<GamesPlatform>::Current([] { return std::make_unique<NullGamesPlatform>(); });
}

void GamesPlatform::Use(std::unique_ptr<GamesPlatform> platform) { RunBackend<GamesPlatform>::Use(std::move(platform)); }

} // namespace engine
