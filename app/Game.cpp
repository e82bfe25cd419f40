#include "app/Game.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "foundation/RegisterTypes.h"

#include <chrono>
#include <thread>

int RunGame(const Options& options)
{
    if (options.dataFolder)
        engine::Platform::SetDataFolder(*options.dataFolder);
    if (options.assets)
        engine::Resources::SetRoot(*options.assets);

    engine::Runtime runtime;
    RegisterGameTypes();
    engine::SceneManager::Instance().Start(0);

    int frame = 0;
    while (options.frames < 0 || frame < options.frames) {
        runtime.Step(options.fixedStep);
        ++frame;
        if (!options.headless)
            std::this_thread::sleep_for(std::chrono::duration<float>(options.fixedStep));
    }
    runtime.ApplicationQuit();
    engine::Platform::Prefs().Save();
    return 0;
}
