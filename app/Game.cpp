#include "app/Game.h"

#include "app/RegisterGameTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/SdlEventPump.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/GraphicsContext.h"
#include "engine/resources/Resources.h"
#include "engine/run/EngineRun.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Shows the reminders that fall due while the game runs.
void ShowDueNotifications()
{
    if (auto* local = dynamic_cast<engine::LocalNotificationService*>(&engine::Platform::Notifications()))
        local->ShowDue();
}

} // namespace

int RunGame(const Options& options)
{
    using Clock = std::chrono::steady_clock;

    // The graphics context outlives the run: objects release their GL resources as they go.
    auto opened = options.headless ? engine::GraphicsContext::OpenHeadless(options.width, options.height)
                                   : engine::GraphicsContext::OpenWindow({ .width = options.width, .height = options.height });
    if (!opened) {
        if (!options.headless) {
            engine::Log::Error("[App] Could not open a window: " + opened.error);
            return 1;
        }
        engine::Log::Warning("[App] No offscreen rendering: " + opened.error + "; running without drawing");
    }
    std::unique_ptr<engine::GraphicsContext> graphics = std::move(opened.context);

    // The one run of the program: the machine's clock, the XDG data folder and the real stores in it,
    // unless the command line says otherwise.
    engine::RunSettings settings;
    settings.dataFolder = options.dataFolder;
    settings.resourcesRoot = options.assets;
    if (options.seed)
        settings.random = std::make_unique<engine::Random>(*options.seed);
    settings.graphics = graphics.get();
    std::unique_ptr<engine::RunContext> run = engine::StartRun(std::move(settings));
    RegisterGameTypes();
    engine::Runtime& runtime = run->StartRuntime();

    engine::input::SdlInputBackend* sdlInput = nullptr;
    if (!options.headless) {
        sdlInput = &engine::input::SdlInputBackend::Install();
        engine::input::KeepScreenAwake();
    }
    engine::audio::AudioSystem::Instance().SetBackend(engine::audio::OpenAlAudioBackend::OpenOrSilent());

    if (options.scene) {
        if (!engine::Resources::Locate(*options.scene, { ".scene.json" })) {
            engine::Log::Error("[App] No scene file for \"" + *options.scene + "\"");
            return 1;
        }
        engine::SceneManager::Instance().LoadSceneFile(*options.scene, engine::LoadSceneMode::Single);
    } else {
        engine::SceneManager::Instance().Start(0);
    }

    auto last = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        float delta = options.fixedStep;
        if (sdlInput) {
            auto events = engine::input::PumpSdlEvents(*sdlInput);
            if (events.quitRequested)
                break;
            if (events.focus)
                runtime.ApplicationFocus(*events.focus);
            if (events.paused)
                runtime.ApplicationPause(*events.paused);
            auto now = Clock::now();
            // A long stall (a dragged window, a debugger) counts as one slow frame, not a jump in time.
            delta = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.1f);
            last = now;
        }
        runtime.Step(delta);
        if (frame % 30 == 0)
            ShowDueNotifications();

        if (sdlInput) {
            int rate = engine::Time::TargetFrameRate();
            if (rate > 0) {
                auto budget = std::chrono::duration<double>(1.0 / rate);
                auto spent = Clock::now() - last;
                if (spent < budget)
                    std::this_thread::sleep_for(budget - spent);
            }
        }
    }

    if (options.screenshot) {
        std::string error;
        if (!graphics || !graphics->Screenshot(*options.screenshot, &error)) {
            engine::Log::Error("[App] Could not write the screenshot: " + (graphics ? error : std::string("nothing was rendered")));
            return 1;
        }
    }
    runtime.ApplicationQuit();
    engine::Platform::Prefs().Save();
    return 0;
}
