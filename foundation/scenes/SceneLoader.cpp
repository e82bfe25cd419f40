/*
 * Runs a scene change as a handshake between an engine load and a loading screen. LoadScene
 * records the scenes and starts LoadingRoutine on the persistent loader object. The routine waits
 * for the screen to reach Loading, loads with activation held back, waits for Ready, activates,
 * and removes the screen at Complete. The scenes, the screen registry and the handle of the
 * running load sit in one state per run.
 */
#include "foundation/scenes/SceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "foundation/scenes/LoadingScreen.h"
#include "foundation/scenes/SceneUtility.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The load progress that counts as complete while activation is held: 0.45 is reported as 0.5, and
// 0.9 as 1.
constexpr float HELD_LOAD_PROGRESS = 0.9f;

struct LoaderState {
    // Changes when a load is requested, not when it finishes, so during a load it already names
    // the target.
    Scenes currentScene = Scenes::None;
    Scenes lastScene = Scenes::None;
    // The transparent comparison lets find and contains take a string_view without building a
    // string.
    std::map<std::string, SceneLoader::LoadingScreenProperties, std::less<>> registry {
        { std::string(SceneLoader::DEFAULT_LOADING_SCREEN_KEY),
            { std::string(SceneLoader::DEFAULT_LOADING_SCREEN_KEY), std::string(LoadingScreen::DEFAULT_PATH) } },
        { std::string(SceneLoader::DEBUG_LOADING_SCREEN_KEY),
            { std::string(SceneLoader::DEBUG_LOADING_SCREEN_KEY), std::string(LoadingScreen::DEBUG_PATH) } },
    };
    engine::Ref<SceneLoader> instance;
    // Tells IsLoading whether the object that runs the routine still exists; without it the handle
    // alone does not count as a load.
    engine::Ref<SceneLoader> loadingOwner;
    engine::RoutineHandle loading;
};

LoaderState& State()
{
    static engine::RunLocal<LoaderState> state;
    return *state;
}

std::string SceneName(Scenes scene) { return EnumUtils<Scenes>::ToString(scene); }

// A copy of the loading screen's template, or null when the template or its screen is missing.
LoadingScreen* CreateLoadingScreen(const SceneLoader::LoadingScreenProperties& properties)
{
    engine::GameObject* prototype = engine::Templates::Load(properties.templatePath);
    if (!prototype) {
        engine::Log::Error("[SceneLoader] Loading screen '" + properties.key + "' has no template at '" + properties.templatePath
            + "'; loading without it");
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*prototype);
    auto* screen = copy.GetComponent<LoadingScreen>();
    if (!screen) {
        engine::Log::Error("[SceneLoader] Template '" + properties.templatePath + "' has no LoadingScreen; loading without it");
        // A copy without a LoadingScreen could not be driven or removed by the routine, so it goes
        // at once and null is returned.
        engine::Destroy(copy);
    }
    return screen;
}

} // namespace

Scenes SceneLoader::CurrentScene() { return State().currentScene; }

Scenes SceneLoader::LastScene() { return State().lastScene; }

bool SceneLoader::IsLoading()
{
    auto& state = State();
    return state.loadingOwner && state.loading.IsRunning();
}

void SceneLoader::LoadScene(Scenes scene)
{
    if (IsLoading()) {
        engine::Log::Warning(
            "[SceneLoader] Already loading " + SceneName(State().currentScene) + "; ignoring the load of " + SceneName(scene));
        return;
    }
    // Raised before the scenes are recorded, so a listener still reads the old scene from
    // CurrentScene.
    if (OnWillLoadSceneEvent.HasListeners())
        OnWillLoadSceneEvent.Raise(scene);
    engine::Log::Info("[SceneLoader] Loading Scene: " + SceneName(scene));
    auto& state = State();
    state.lastScene = state.currentScene;
    state.currentScene = scene;

    SceneLoader& loader = Instance();
    state.loadingOwner = engine::Ref(&loader);
    // The routine's first step runs inside this call and reads properties->loadingScreenKey, so
    // the key has to be set by then.
    state.loading = loader.StartRoutine(loader.LoadingRoutine());
}

void SceneLoader::LoadScene(std::string_view sceneName)
{
    // Left without a value, as it is read only after TryParse has succeeded.
    Scenes scene;
    if (!EnumUtils<Scenes>::TryParse(sceneName, scene)) {
        engine::Log::Warning("[SceneLoader] Scene \"" + std::string(sceneName) + "\" is not valid!");
        return;
    }
    LoadScene(scene);
}

void SceneLoader::LoadSceneImmediate(Scenes scene)
{
    if (IsLoading()) {
        engine::Log::Warning(
            "[SceneLoader] Already loading " + SceneName(State().currentScene) + "; ignoring the load of " + SceneName(scene));
        return;
    }
    // Records the scenes as LoadScene does, but starts no routine, so IsLoading stays false for
    // this load.
    auto& state = State();
    state.lastScene = state.currentScene;
    state.currentScene = scene;
    engine::SceneManager::Instance().LoadScene(SceneName(scene), engine::LoadSceneMode::Single);
}

void SceneLoader::AddLoadingScreen(const LoadingScreenProperties& loadingScreen)
{
    auto& registry = State().registry;
    // The first entry under a key wins; to replace one, remove it before adding the new one.
    if (registry.contains(loadingScreen.key)) {
        engine::Log::Warning("[SceneLoader] SceneLoader already contains properties for '" + loadingScreen.key + "'");
        return;
    }
    registry.emplace(loadingScreen.key, loadingScreen);
}

void SceneLoader::RemoveLoadingScreen(std::string_view key)
{
    auto& registry = State().registry;
    auto found = registry.find(key);
    if (found == registry.end()) {
        engine::Log::Warning("[SceneLoader] SceneLoader does not contain key '" + std::string(key) + "'");
        return;
    }
    // The two built-in entries can be removed as well, which is why the lookup below has a last
    // resort.
    registry.erase(found);
}

SceneLoader::LoadingScreenProperties SceneLoader::GetLoadingScreenProperties(std::string_view key)
{
    // Tries the requested key, then the default key, then builds the default entry from constants.
    // The result is a copy, so later changes to the registry do not touch a load in progress.
    auto& registry = State().registry;
    if (auto found = registry.find(key); found != registry.end())
        return found->second;
    engine::Log::Warning("[SceneLoader]LoadingScreen '" + std::string(key) + "' not found! Using Default!");
    if (auto fallback = registry.find(DEFAULT_LOADING_SCREEN_KEY); fallback != registry.end())
        return fallback->second;
    return { std::string(DEFAULT_LOADING_SCREEN_KEY), std::string(LoadingScreen::DEFAULT_PATH) };
}

void SceneLoader::OnCreated()
{
    AbstractBehaviour::OnCreated();
    State().instance = engine::Ref(this);
    // A single-mode load replaces the scene, and the object running the routine has to outlive
    // that.
    engine::DontDestroyOnLoad(gameObject());
}

SceneLoader& SceneLoader::Instance()
{
    // The reference is empty before first use or once the loader is gone; a new loader then enters
    // itself in OnCreated.
    if (SceneLoader* loader = State().instance.Get())
        return *loader;
    engine::GameObject& object = engine::GameObject::Create("[Scene Loader]");
    return object.AddComponent<SceneLoader>();
}

engine::Routine SceneLoader::LoadingRoutine()
{
    LoadingScreenProperties screenProperties = GetLoadingScreenProperties(properties->loadingScreenKey);
    // Null when the template is unusable; each wait below then passes at once and the load runs
    // without a screen.
    engine::Ref<LoadingScreen> screen(CreateLoadingScreen(screenProperties));
    // A screen that disappears mid-load counts as having reached every state, so the load still ends.
    auto reached = [&screen](LoadingScreen::State wanted) {
        LoadingScreen* live = screen.Get();
        return !live || static_cast<int>(live->CurrentState) >= static_cast<int>(wanted);
    };

    if (LoadingScreen* live = screen.Get())
        live->Setup(transform(), LastScene(), CurrentScene());

    // The old scene stays until the screen has finished its entrance.
    co_await engine::WaitUntil { [&] { return reached(LoadingScreen::State::Loading); } };

    float progress = 0.f;
    int buildIndex = SceneUtility::GetIndex(CurrentScene());
    std::shared_ptr<engine::AsyncOperation> operation
        = engine::SceneManager::Instance().LoadSceneAsync(buildIndex, engine::LoadSceneMode::Single);
    if (!operation) {
        engine::Log::Error("[SceneLoader] Scene " + SceneName(CurrentScene()) + " could not be loaded");
        // No later step would remove the screen after this early return, so it is destroyed here.
        if (LoadingScreen* live = screen.Get())
            engine::Destroy(live->gameObject());
        co_return;
    }
    // Keeps the loaded scene from appearing before the screen reports Ready.
    operation->allowSceneActivation = false;

    // The pass that reaches 1 still reports it and waits a frame, so the screen has seen full
    // progress before OnLoadingComplete.
    while (progress < 1.f) {
        progress = std::clamp(operation->progress() / HELD_LOAD_PROGRESS, 0.f, 1.f);
        if (LoadingScreen* live = screen.Get())
            live->UpdateProgress(progress);
        co_await engine::WaitFrame {};
    }

    if (LoadingScreen* live = screen.Get())
        live->OnLoadingComplete();

    co_await engine::WaitUntil { [&] { return reached(LoadingScreen::State::Ready); } };
    operation->allowSceneActivation = true;

    // Activation takes effect over time, so the screen hears of it only when the operation is
    // done.
    co_await engine::WaitUntil { [&] { return operation->isDone(); } };
    if (LoadingScreen* live = screen.Get())
        live->OnActivationComplete();

    // The screen plays its exit over the new scene and is destroyed only afterwards.
    co_await engine::WaitUntil { [&] { return reached(LoadingScreen::State::Complete); } };
    if (LoadingScreen* live = screen.Get())
        engine::Destroy(live->gameObject());
}
