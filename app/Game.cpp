#include "app/Game.h"

#include "app/LaunchSkip.h"
#include "app/QuitSignal.h"
#include "app/RegisterGameTypes.h"
#include "app/ServiceWiring.h"
#include "app/script/ScriptClock.h"
#include "app/script/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/ScriptedMicrophoneBackend.h"
#include "engine/input/SdlEventPump.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/platform/NetworkDeadline.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ResolvedFolder.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/VideoPlayer.h"
#include "engine/resources/Resources.h"
#include "engine/run/EngineRun.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Shows the reminders that fall due while the game runs.
engine::LocalNotificationService* LocalNotifications()
{
    return dynamic_cast<engine::LocalNotificationService*>(&engine::Platform::Notifications());
}

void ShowDueNotifications()
{
    if (auto* local = LocalNotifications())
        local->ShowDue();
}

enum class FolderUse { Create, OnlyIfThere };

// The data folder the program opens, as the kernel resolves it: the log, the stores and the reminders'
// timers then name one folder however it was spelled (`data/`, a symlink, `..` through one). It is
// created first where the game will write, since only an existing folder resolves whole.
std::filesystem::path SettleDataFolder(const Options& options, FolderUse use)
{
    const std::filesystem::path requested = options.dataFolder.value_or(engine::PlatformServices::DefaultDataFolder());
    if (use == FolderUse::Create) {
        std::error_code created;
        std::filesystem::create_directories(requested, created);
    }
    return engine::ResolvedFolder(requested);
}

// The terminal shows what needs attention (everything with --verbose); the log file in the data
// folder keeps every message, for a bug report to attach beside its script.
void OpenLog(const Options& options, const std::filesystem::path& folder)
{
    constexpr std::size_t LOG_FILE_BYTES = 1024 * 1024;
    constexpr std::size_t LOG_FILES_OLDER = 1; // the current file and the one before it
    engine::Log::SetConsoleLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    std::string error;
    if (!engine::Log::OpenFile(folder / "zofzof.log", LOG_FILE_BYTES, LOG_FILES_OLDER, error))
        engine::Log::Warning("[App] Could not open the log file in " + folder.string() + ": " + error);
}

} // namespace

int ShowReminder(const Options& options)
{
    const std::filesystem::path folder = SettleDataFolder(options, FolderUse::OnlyIfThere);
    engine::LocalNotificationService schedule((folder / "notifications.json").string());
    return schedule.ShowPending(*options.showReminder) ? 0 : 1;
}

int RunGame(const Options& options)
{
    using Clock = std::chrono::steady_clock;

    // A script is read whole before anything starts, so a slip in it costs no start-up.
    std::unique_ptr<script::ScriptRunner> runner;
    std::shared_ptr<script::ClockState> scriptClock;
    if (options.script) {
        script::ParseResult parsed = script::LoadScript(*options.script);
        if (!parsed.script) {
            std::fprintf(stderr, "zofzof: %s\n", parsed.error.c_str());
            return 2;
        }
        scriptClock = std::make_shared<script::ClockState>();
        scriptClock->now = script::DefaultScriptStart();
        runner = std::make_unique<script::ScriptRunner>(std::move(*parsed.script), scriptClock);
    }

    const std::filesystem::path dataFolder = SettleDataFolder(options, FolderUse::Create);
    OpenLog(options, dataFolder);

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

    int exitCode = 0;
    int frame = 0;
    bool scriptPlaying = runner != nullptr;
    // A script's restart closes the game and starts it again on the same data folder; otherwise the
    // program runs the game once.
    for (int start = 0;; ++start) {
        // One run of the game: the machine's clock (or the script's), the XDG data folder and the real
        // stores in it, unless the command line says otherwise.
        engine::RunSettings settings;
        // Without --data-dir the platform opens its default, resolved the same way.
        if (options.dataFolder)
            settings.dataFolder = dataFolder;
        settings.resourcesRoot = options.assets;
        // A script repeats: without a seed it takes seed 1, and each restart the next one.
        if (options.seed || runner)
            settings.random = std::make_unique<engine::Random>(options.seed.value_or(1) + static_cast<unsigned>(start));
        if (scriptClock)
            settings.clock = std::make_unique<script::ScriptClock>(scriptClock);
        settings.graphics = graphics.get();
        std::unique_ptr<engine::RunContext> run = engine::StartRun(std::move(settings));
        // Headless frames do not run in real time: clips keep pace with the frames, not the clock.
        engine::VideoPlayer::SetLockstep(options.headless);
        // Headless frames outrun the wall clock; the network's replies do not.
        engine::NetworkDeadline::SetWallClockFloor(options.headless);
        ConfigureServices(options.servicesFile, options.consent);
        RegisterGameTypes();
        WireGameRun();
        engine::Runtime& runtime = run->StartRuntime();
        // Reminders go to the service manager while the game is closed and come back while it runs;
        // a script's reminders run on its own clock and stay in the game.
        auto* notifications = scriptPlaying ? nullptr : LocalNotifications();
        if (notifications)
            notifications->TakeBack();

        // While a script plays, input is the script's; the window's own events are taken and dropped.
        engine::input::SdlInputBackend* sdlInput = nullptr;
        std::unique_ptr<engine::input::SdlInputBackend> droppedInput;
        if (scriptPlaying) {
            runner->Attach(
                { &engine::input::ScriptedInputBackend::Install(), &engine::input::ScriptedMicrophoneBackend::Install(), graphics.get() });
            if (!options.headless) {
                droppedInput = std::make_unique<engine::input::SdlInputBackend>();
                sdlInput = droppedInput.get();
            }
        } else if (!options.headless) {
            sdlInput = &engine::input::SdlInputBackend::Install();
        }
        if (!options.headless)
            engine::input::KeepScreenAwake();
        engine::audio::AudioSystem::Instance().SetBackend(engine::audio::OpenAlAudioBackend::OpenOrSilent());

        // The steps at the top of a script (setting the clock, the zone) come before the game starts.
        std::optional<script::ScriptRunner::Request> request;
        if (scriptPlaying)
            request = runner->BeforeFrame();

        if (options.scene) {
            if (!engine::Resources::Locate(*options.scene, { ".scene.json" })) {
                engine::Log::Error("[App] No scene file for \"" + *options.scene + "\"");
                return 1;
            }
            engine::SceneManager::Instance().LoadSceneFile(*options.scene, engine::LoadSceneMode::Single);
        } else {
            engine::SceneManager::Instance().Start(options.skipLaunch ? SkipLaunch() : 0);
        }

        bool restart = false;
        auto last = Clock::now();
        for (;; ++frame) {
            // A quit signal leaves as the window's close does, headless or not.
            if (QuitSignal::Received()) {
                engine::Log::Info(std::string("[App] Quitting on SIG") + QuitSignal::Name());
                break;
            }
            if (options.frames >= 0 && frame >= options.frames) {
                if (scriptPlaying) {
                    engine::Log::Error("[Script] The script had not finished after " + std::to_string(options.frames) + " frames");
                    exitCode = 1;
                }
                break;
            }
            if (scriptPlaying) {
                const auto now = request ? *request : runner->BeforeFrame();
                request.reset();
                using Request = script::ScriptRunner::Request;
                if (now == Request::Failed) {
                    engine::Log::Error("[Script] " + runner->Error());
                    exitCode = 1;
                    break;
                }
                if (now == Request::Quit)
                    break;
                if (now == Request::Restart) {
                    restart = true;
                    break;
                }
                if (now == Request::Finished) {
                    scriptPlaying = false;
                    // Headless, the script's end is the run's; in a window the player plays on.
                    if (options.headless)
                        break;
                    sdlInput = &engine::input::SdlInputBackend::Install();
                    droppedInput.reset();
                }
            }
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
            // The script's clock runs with the frames, also once the script is done.
            if (runner)
                runner->AfterFrame(delta);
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

        if (!restart && options.screenshot) {
            std::string error;
            if (!graphics || !graphics->Screenshot(*options.screenshot, &error)) {
                engine::Log::Error("[App] Could not write the screenshot: " + (graphics ? error : std::string("nothing was rendered")));
                return 1;
            }
        }
        runtime.ApplicationQuit();
        if (!engine::Platform::Prefs().Save())
            engine::Log::Error("[App] The last changes could not be saved at quit: " + engine::Platform::Prefs().Problem());
        if (notifications)
            notifications->HandOver();
        if (!restart)
            return exitCode;
        // Closed: the run ends as the program's would, the clock moves on, and the game starts again.
        run.reset();
        scriptClock->now += runner->RestartDelay();
        engine::Log::Info("[Script] Restarting the game");
    }
}
