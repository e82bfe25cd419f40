/*
 * Assembles a run: it registers the component types, creates the RunContext, hands over the
 * services given in the settings and leaves an installer that adds the engine systems to a
 * runtime. It also joins input to the UI. RouteTouches and RouteText are given to the EventSystem
 * as its pointer and text sources, and turn what the current InputSystem holds into EventSystem
 * calls. Nothing is routed when there is no current InputSystem.
 */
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

#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

// Every touch of the frame (the mouse is touch 0) reaches the colliders and the UI as a pointer, and
// the wheel reaches the scroll views under the mouse.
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
        // A resting finger has nothing new to tell, so no pointer event is sent.
        case input::TouchPhase::Stationary: break;
        case input::TouchPhase::Ended: events.PointerUp(touch.fingerId, touch.position); break;
        case input::TouchPhase::Canceled: events.PointerCancel(touch.fingerId); break;
        }
    }
    // Sent after the touches, and skipped when both axes are zero, so a frame without wheel
    // movement causes no scroll event.
    if (const glm::vec2 wheel = system->ScrollDelta(); wheel.x != 0 || wheel.y != 0)
        events.Scroll(system->ScrollPosition(), wheel);
}

// Translates the keys that edit text; for other keys the result is empty and RouteText drops the
// event.
std::optional<ui::EditKey> EditKeyOf(input::KeyCode key)
{
    switch (key) {
    case input::KeyCode::Backspace: return ui::EditKey::Backspace;
    case input::KeyCode::Delete: return ui::EditKey::Delete;
    case input::KeyCode::LeftArrow: return ui::EditKey::Left;
    case input::KeyCode::RightArrow: return ui::EditKey::Right;
    case input::KeyCode::Home: return ui::EditKey::Home;
    case input::KeyCode::End: return ui::EditKey::End;
    case input::KeyCode::Return: return ui::EditKey::Submit;
    case input::KeyCode::Escape: return ui::EditKey::Cancel;
    default: return std::nullopt;
    }
}

// Pasted text is one line: its line breaks and tabs become spaces.
std::string OneLine(std::string text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Skipping the first half of a CR LF pair leaves the LF to become the single space: "a",
        // CR, LF, "b" gives "a b", not two spaces. A CR on its own still becomes a space below.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    return out;
}

// Text entry goes to the selected object in the order it came; the backend is asked for text only
// while the selection takes it.
void RouteText(ui::EventSystem& events)
{
    input::InputSystem* system = input::InputSystem::Current();
    if (!system)
        return;
    // Copied like the touches, so handlers can change the input system's state without disturbing
    // this loop.
    const std::vector<input::TextInputEvent> entries = system->TextInputEvents();
    for (const input::TextInputEvent& entry : entries) {
        using Kind = input::TextInputEvent::Kind;
        switch (entry.kind) {
        case Kind::Text: events.TextTyped(entry.text); break;
        case Kind::Paste: events.TextTyped(OneLine(entry.text)); break;
        case Kind::Composition: events.Compose(entry.text, entry.cursor); break;
        case Kind::Key:
            // Asked again for each key, because an earlier entry in the same frame may have
            // changed the selection.
            if (auto key = EditKeyOf(entry.key); key && events.WantsTextInput())
                events.Key(*key);
            break;
        }
    }
    // Comes after the loop so that it reflects the selection the entries left behind. It also runs
    // in frames without entries, which picks up a selection changed by a pointer.
    system->SetTextInputActive(events.WantsTextInput());
}

} // namespace

void RegisterEngineTypes()
{
    // Lives as long as the process, so a second StartRun, as in a test program, skips the
    // registrations.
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

// Takes the settings by value because it moves the clock, the random source and the services out
// of them. An empty member leaves the matching default in place.
std::unique_ptr<RunContext> StartRun(RunSettings settings)
{
    RegisterEngineTypes();
    auto context = std::make_unique<RunContext>(std::move(settings.clock), std::move(settings.random));

    // UseRoot changes the current run's folder, so it follows the creation of the context and
    // precedes the first load.
    if (settings.resourcesRoot)
        Resources::UseRoot(*settings.resourcesRoot);
    auto& platform = PlatformServices::Current();
    // Set before the services: stores left at their default open on first use, and so find the new
    // folder.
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
        // The last argument is the owner name in error messages, which then read "field 'x' of
        // renderSettings should be ...".
        JsonFieldReader reader(json, file, "renderSettings");
        RenderSettings::Fields(reader);
    });

    // Copied out because the installer captures it and can run after StartRun has returned, when
    // the settings parameter no longer exists. The lambda holds a bare pointer and does not own
    // the context.
    GraphicsContext* graphics = settings.graphics;
    context->SetSystemInstaller([graphics](Runtime& runtime) {
        runtime.AddSystem<input::InputSystem>();
        runtime.AddSystem<HttpPump>();
        runtime.AddSystem<SceneManager>();
        // A run without graphics gets no RenderSystem; the other systems are installed all the
        // same.
        if (graphics)
            runtime.AddSystem<RenderSystem>(*graphics);
        auto& events = runtime.AddSystem<ui::EventSystem>();
        events.SetPointerSource(RouteTouches);
        events.SetTextSource(RouteText);
        runtime.AddSystem<Physics2DWorld>();
        runtime.AddSystem<AnimationSystem>();
        runtime.AddSystem<ui::UISystem>();
        runtime.AddSystem<audio::AudioSystem>();
    });
    return context;
}

} // namespace engine
