#include "engine/run/EngineRun.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2DTypes.h"
#include "engine/physics/Physics2DWorld.h"
#include "engine/physics/Physics3DTypes.h"
#include "engine/platform/HttpPump.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/core/RegisterTypes.h"
#include "engine/ui/core/UISystem.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {

namespace {

// Every touch of the frame (the mouse is touch 0) reaches the colliders and the UI as a pointer.
void RouteTouches(ui::EventSystem& events)
{
    const input::InputSystem* system = input::InputSystem::Current();
    if (!system)
        return;
    // A copy: handlers may read the input while they run.
    const std::vector<input::Touch> touches = system->Touches();
    for (const input::Touch& touch : touches) {
        switch (touch.phase) {
        case input::TouchPhase::Began: events.PointerDown(touch.fingerId, touch.position); break;
        case input::TouchPhase::Moved: events.PointerMove(touch.fingerId, touch.position); break;
        case input::TouchPhase::Stationary: break;
        case input::TouchPhase::Ended: events.PointerUp(touch.fingerId, touch.position); break;
        case input::TouchPhase::Canceled: events.PointerCancel(touch.fingerId); break;
        }
    }
}

} // namespace

void RegisterEngineTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterRenderTypes();
    RegisterPhysics3DTypes();
    RegisterPhysics2DTypes();
    ui::RegisterTypes();
    RegisterAnimTypes();
    audio::RegisterTypes();
}

std::unique_ptr<RunContext> StartRun(RunSettings settings)
{
    RegisterEngineTypes();
    auto context = std::make_unique<RunContext>(std::move(settings.clock), std::move(settings.random));

    if (settings.resourcesRoot)
        Resources::UseRoot(*settings.resourcesRoot);
    auto& platform = PlatformServices::Current();
    if (settings.dataFolder)
        platform.UseDataFolder(*settings.dataFolder);
    if (settings.preferences)
        platform.UsePreferences(std::move(settings.preferences));
    if (settings.http)
        platform.UseHttp(std::move(settings.http));
    if (settings.notifications)
        platform.UseNotifications(std::move(settings.notifications));
    if (settings.achievements)
        platform.UseAchievements(std::move(settings.achievements));
    if (settings.cloudSave)
        platform.UseCloudSave(std::move(settings.cloudSave));
    if (settings.credentials)
        platform.UseCredentials(std::move(settings.credentials));

    // Scenes and templates (which do not link the renderer) place models and set the render settings.
    InstallModelSource();
    SceneManager::SetRenderSettingsReader([](const nlohmann::json& json, const std::string& file) {
        JsonFieldReader reader(json, file, "renderSettings");
        RenderSettings::Fields(reader);
    });

    GraphicsContext* graphics = settings.graphics;
    context->SetSystemInstaller([graphics](Runtime& runtime) {
        runtime.AddSystem<input::InputSystem>();
        runtime.AddSystem<HttpPump>();
        runtime.AddSystem<SceneManager>();
        if (graphics)
            runtime.AddSystem<RenderSystem>(*graphics);
        runtime.AddSystem<ui::EventSystem>().SetPointerSource(RouteTouches);
        runtime.AddSystem<Physics2DWorld>();
        runtime.AddSystem<AnimationSystem>();
        runtime.AddSystem<ui::UISystem>();
        runtime.AddSystem<audio::AudioSystem>();
    });
    return context;
}

} // namespace engine
