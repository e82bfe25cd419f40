#include "engine/platform/GamesPlatform.h"

#include "engine/core/RunLocal.h"

namespace engine {

namespace {

std::unique_ptr<GamesPlatform>& Slot()
{
    static RunLocal<std::unique_ptr<GamesPlatform>> platform;
    return *platform;
}

} // namespace

GamesPlatform& GamesPlatform::Current()
{
    std::unique_ptr<GamesPlatform>& platform = Slot();
    if (!platform)
        platform = std::make_unique<NullGamesPlatform>();
    return *platform;
}

void GamesPlatform::Use(std::unique_ptr<GamesPlatform> platform) { Slot() = std::move(platform); }

} // namespace engine
