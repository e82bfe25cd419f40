#include "app/Game.h"

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlEventPump.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/physics/Physics2DTypes.h"
#include "engine/physics/Physics3DTypes.h"
#include "engine/platform/HttpPump.h"
#include "engine/platform/Platform.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/core/RegisterTypes.h"
#include "foundation/RegisterTypes.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

void RegisterAllTypes()
{
    engine::RegisterRenderTypes();
    engine::RegisterPhysics3DTypes();
    engine::RegisterPhysics2DTypes();
    engine::ui::RegisterTypes();
    engine::RegisterAnimTypes();
    engine::audio::RegisterTypes();
    RegisterGameTypes();
}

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

    if (options.dataFolder)
        engine::Platform::SetDataFolder(*options.dataFolder);
    if (options.assets)
        engine::Resources::SetRoot(*options.assets);
    if (options.seed)
        engine::Services::SetRandom(std::make_unique<engine::Random>(*options.seed));

    // The graphics context outlives the runtime: objects release their GL resources as they go.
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

    engine::Runtime runtime;
    RegisterAllTypes();

    engine::input::SdlInputBackend* sdlInput = nullptr;
    engine::input::InputSystem::Ensure();
    if (!options.headless) {
        sdlInput = &engine::input::SdlInputBackend::Install();
        engine::input::KeepScreenAwake();
    }
    engine::audio::AudioSystem::Ensure().SetBackend(engine::audio::OpenAlAudioBackend::OpenOrSilent());
    runtime.AddSystem<engine::HttpPump>();
    engine::SceneManager::Instance();
    if (graphics)
        runtime.AddSystem<engine::RenderSystem>(*graphics);

    engine::SceneManager::SetRenderSettingsReader([](const nlohmann::json& settings, const std::string& file) {
        engine::JsonFieldReader reader(settings, file, "renderSettings");
        engine::RenderSettings::Fields(reader);
    });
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
