#pragma once

#include "engine/core/Random.h"
#include "engine/core/RunContext.h"
#include "engine/core/WallClock.h"
#include "engine/platform/AchievementService.h"
#include "engine/platform/CloudSave.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Forward.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

// What one run of the engine is made of. Whatever is left empty takes the real default: the
// machine's clock and a machine-seeded random source, the build's assets folder, the XDG data folder
// and the real stores in it (opened when first used), and no drawing without a graphics context.
struct RunSettings {
    std::unique_ptr<WallClock> clock;
    std::unique_ptr<Random> random;
    std::optional<std::filesystem::path> resourcesRoot;
    std::optional<std::filesystem::path> dataFolder;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<AchievementService> achievements;
    std::unique_ptr<CloudSave> cloudSave;
    std::unique_ptr<CredentialStore> credentials;
    // Outlives the run; the render system draws into it.
    GraphicsContext* graphics = nullptr;
};

// Builds the run context of the program (app/) or of one test (tests/support): the engine's types
// registered (once per process), the services, the wiring between the engine's libraries, and every
// runtime the run starts gets the engine systems in their fixed slots (SystemSlot): input, HTTP,
// scene loading, rendering (with a graphics context), UI events, 2D physics, animation, UI layout,
// audio (silent until a backend is set). No system is made on first use.
std::unique_ptr<RunContext> StartRun(RunSettings settings);

// Registers every engine component by its saved name; once per process, whatever the number of calls.
void RegisterEngineTypes();

} // namespace engine
