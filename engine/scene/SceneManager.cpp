/*
 * Loads, unloads and looks up scenes. Direct, deferred and asynchronous loads all end in
 * ActivateParsed, which builds the new objects, unloads the old scenes for a Single load, then
 * places and wakes the new ones. BeginFrame drives whatever was put off: deferred loads first,
 * then unloads, then one step of the load at the front of the queue. Only reading, parsing and
 * preloading may happen on another thread; activation stays with the caller of BeginFrame.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectReader.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <optional>
#include <thread>

namespace engine {

namespace {

struct StartupHooks {
    std::vector<std::function<void()>> before;
    std::vector<std::function<void()>> after;
};

StartupHooks& Hooks()
{
    static RunLocal<StartupHooks> hooks;
    return *hooks;
}

SceneManager::SettingsReader& RenderSettingsReader()
{
    static RunLocal<SceneManager::SettingsReader> reader;
    return *reader;
}

SceneManager::Preloader& ScenePreloader()
{
    static RunLocal<SceneManager::Preloader> preloader;
    return *preloader;
}

// Takes what follows the last slash: "Levels/Cave" gives "Cave", and a path without a slash is
// returned whole.
std::string NameFromPath(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> ReadSceneText(const std::string& resource)
{
    auto file = Resources::Locate(resource, { ".scene.json" });
    if (!file)
        return std::nullopt;
    return Resources::ReadFile(*file);
}

} // namespace

SceneManager& SceneManager::Instance() { return Runtime::Current().System<SceneManager>(); }

void SceneManager::SetBuildTable(std::vector<SceneInfo> table) { _table = std::move(table); }

const SceneInfo* SceneManager::InfoAt(int buildIndex) const
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_table.size()))
        return nullptr;
    return &_table[static_cast<std::size_t>(buildIndex)];
}

// The first match wins. With "A/Cave" and "B/Cave" in the table, "Cave" finds whichever row comes
// first, while the full path tells them apart. No match gives -1.
int SceneManager::IndexOf(std::string_view pathOrName) const
{
    for (std::size_t i = 0; i < _table.size(); ++i)
        if (_table[i].path == pathOrName || NameFromPath(_table[i].path) == pathOrName)
            return static_cast<int>(i);
    return -1;
}

// Shared between a loading thread and the frame loop. The thread fills found, json and finish and
// sets done last; the frame loop must not touch those three before it has seen done.
struct SceneManager::Preparation {
    std::thread thread;
    std::atomic<bool> done { false };
    bool found = false;
    nlohmann::json json;
    std::function<void()> finish;

    // Destroying a joinable std::thread terminates the program, so a load dropped before
    // activation is waited for here, while the members its thread writes to still exist.
    ~Preparation()
    {
        if (thread.joinable())
            thread.join();
    }
};

void SceneManager::SetPreloader(Preloader preloader) { ScenePreloader() = std::move(preloader); }

Scene* SceneManager::Activate(int buildIndex, const std::string& name, const std::string& path, const std::string& resource,
    const std::string* text, LoadSceneMode mode)
{
    if (!text)
        return ActivateParsed(buildIndex, name, path, resource, nullptr, mode);
    // With exceptions turned off, malformed text gives a discarded value, which ActivateParsed
    // reports. The parsed document lives until that call returns, as ObjectReader needs.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    return ActivateParsed(buildIndex, name, path, resource, &json, mode);
}

// A null parsed means the file was not found. A missing or malformed file still gives a scene,
// only an empty one. The result is null when the new scene is already gone after waking.
Scene* SceneManager::ActivateParsed(int buildIndex, const std::string& name, const std::string& path, const std::string& resource,
    const nlohmann::json* parsed, LoadSceneMode mode)
{
    auto& runtime = Runtime::Current();

    std::vector<std::unique_ptr<GameObject>> roots;
    nlohmann::json settings;
    if (!parsed) {
        Log::Warning("[SceneManager] Scene file not found for " + path + " (" + resource + "); loading it empty");
    } else {
        const nlohmann::json& json = *parsed;
        if (json.is_discarded() || !json.is_object()) {
            Log::Error("[SceneManager] " + resource + " is not a valid scene file; loading it empty");
        } else if (auto objects = json.find("objects"); objects != json.end()) {
            if (auto found = json.find("renderSettings"); found != json.end())
                settings = *found;
            if (!objects->is_array()) {
                Log::Error("[SceneManager] " + resource + ": \"objects\" is not a list; loading it empty");
            } else {
                ObjectReader reader(resource);
                for (const auto& entry : *objects)
                    if (auto root = reader.Read(entry))
                        roots.push_back(std::move(root));
                // Must follow the last Read, so that a field in the first object can refer to one
                // in the last.
                reader.ReadFields();
            }
        }
    }

    if (mode == LoadSceneMode::Single) {
        for (Scene* loaded : runtime.LoadedScenes()) {
            // Raised before the unload, so listeners still get a scene that exists.
            sceneUnloaded.Raise(*loaded);
            runtime.UnloadScene(*loaded);
        }
    }
    // Applies to additive loads as well, and runs before any new object is placed or woken.
    if (settings.is_object() && RenderSettingsReader())
        RenderSettingsReader()(settings, resource);
    Scene& scene = runtime.CreateScene(name, path, buildIndex);
    if (mode == LoadSceneMode::Single)
        runtime.SetActiveScene(scene);
    std::vector<GameObject*> placed;
    for (auto& root : roots)
        placed.push_back(&runtime.PlaceRoot(std::move(root), scene));
    // The scene may be gone once Wake returns, so its handle is taken first and the scene looked
    // up again; the reference must not be used after that call.
    int handle = scene.handle();
    runtime.Wake(placed);
    Scene* loaded = runtime.FindScene(handle);
    if (loaded)
        sceneLoaded.Raise(*loaded, mode);
    return loaded;
}

// A Single load unloads every loaded scene, which must not happen in the middle of a dispatch, so
// it waits for BeginFrame. Additive loads remove nothing and go ahead at once.
bool SceneManager::Defers(LoadSceneMode mode) const { return mode == LoadSceneMode::Single && Runtime::Current().IsDispatching(); }

// Null does not always mean failure: a deferred load returns it too, and its scene appears in a
// later BeginFrame.
Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode)
{
    if (!InfoAt(buildIndex)) {
        Log::Error("[SceneManager] No scene at build index " + std::to_string(buildIndex));
        return nullptr;
    }
    if (Defers(mode)) {
        _deferredLoads.push_back({ buildIndex, {} });
        return nullptr;
    }
    return LoadNow(buildIndex, mode);
}

Scene* SceneManager::LoadNow(int buildIndex, LoadSceneMode mode)
{
    const SceneInfo* info = InfoAt(buildIndex);
    if (!info)
        return nullptr;
    // A copy, because callbacks run during the load could call SetBuildTable and free the row that
    // info points to.
    SceneInfo row = *info;
    auto text = ReadSceneText(row.resource);
    return Activate(buildIndex, NameFromPath(row.path), row.path, row.resource, text ? &*text : nullptr, mode);
}

Scene* SceneManager::LoadScene(std::string_view pathOrName, LoadSceneMode mode)
{
    int index = IndexOf(pathOrName);
    if (index < 0) {
        Log::Error("[SceneManager] Scene '" + std::string(pathOrName) + "' is not in the build table");
        return nullptr;
    }
    return LoadScene(index, mode);
}

Scene* SceneManager::LoadSceneFile(std::string_view resource, LoadSceneMode mode)
{
    if (Defers(mode)) {
        // The index -1 tells BeginFrame to load by resource name and not from the build table.
        _deferredLoads.push_back({ -1, std::string(resource) });
        return nullptr;
    }
    return LoadFileNow(std::string(resource), mode);
}

Scene* SceneManager::LoadFileNow(const std::string& row, LoadSceneMode mode)
{
    auto text = ReadSceneText(row);
    return Activate(-1, NameFromPath(row), row, row, text ? &*text : nullptr, mode);
}

// Queues a load and returns its operation, or null for an index outside the table. With
// OnFrameLoop the file is read only when the load reaches the front of the queue. Otherwise its
// thread starts at once, so several files may be read together although their scenes activate in
// order.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode, ReadAhead readAhead)
{
    if (!InfoAt(buildIndex)) {
        Log::Error("[SceneManager] No scene at build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    if (readAhead == ReadAhead::OnFrameLoop) {
        _loads.push_back({ operation, buildIndex, mode });
        return operation;
    }
    // The file is found here (the assets folder belongs to the run), then read, parsed and read ahead
    // off the frame loop.
    auto prepared = std::make_shared<Preparation>();
    const SceneInfo& row = *InfoAt(buildIndex);
    std::optional<std::filesystem::path> file = Resources::Locate(row.resource, { ".scene.json" });
    // The thread gets a raw pointer because Preparation's destructor joins it; were the thread the
    // last owner of a shared_ptr, it would have to join itself. The asset root and the preloader
    // are copied here, before the thread starts.
    prepared->thread
        = std::thread([prepared = prepared.get(), file = std::move(file), assets = Resources::Root(), preload = ScenePreloader()] {
              std::optional<std::string> text = file ? Resources::ReadFile(*file) : std::nullopt;
              if (text) {
                  prepared->found = true;
                  prepared->json = nlohmann::json::parse(*text, nullptr, false);
                  // The preloader runs on the loading thread, while the function it returns is
                  // kept for BeginFrame to call.
                  if (preload && prepared->json.is_object())
                      prepared->finish = preload(prepared->json, assets);
              }
              // The release store pairs with the acquire load in BeginFrame: a frame that sees
              // done also sees the results written before it.
              prepared->done.store(true, std::memory_order_release);
          });
    _loads.push_back({ operation, buildIndex, mode, false, {}, std::move(prepared) });
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene)
{
    auto operation = std::make_shared<AsyncOperation>();
    operation->_sceneHandle = scene.handle();
    // Only the handle is queued, since the scene may be gone by the time BeginFrame handles the
    // request.
    _unloads.push_back({ operation, scene.handle() });
    return operation;
}

void SceneManager::BeginFrame()
{
    auto& runtime = Runtime::Current();
    // Single loads asked last frame, in order; one asked by their hooks waits for the next frame.
    auto deferred = std::move(_deferredLoads);
    // A moved-from vector has unspecified contents, so it is emptied before the loads below can
    // add to it.
    _deferredLoads.clear();
    for (const auto& load : deferred) {
        if (load.buildIndex >= 0)
            LoadNow(load.buildIndex, LoadSceneMode::Single);
        else
            LoadFileNow(load.resource, LoadSceneMode::Single);
    }
    auto unloads = std::move(_unloads);
    _unloads.clear();
    for (auto& unload : unloads) {
        if (Scene* scene = runtime.FindScene(unload.sceneHandle); scene && scene->isLoaded()) {
            sceneUnloaded.Raise(*scene);
            runtime.UnloadScene(*scene);
        }
        // Reached even when the scene was already gone, so whoever waits on the operation is still
        // released.
        unload.operation->_progress = 1;
        unload.operation->_done = true;
        unload.operation->completed.Raise();
    }

    // Loads run one at a time, in the order they were asked for, like the platform's queue.
    if (_loads.empty())
        return;
    PendingLoad& load = _loads.front();
    const SceneInfo* info = InfoAt(load.buildIndex);
    // Reading and activation take separate calls. A load read on the frame loop shows 0.9 after
    // its first call and activates in the next at the earliest; a prepared one stays at 0.5 until
    // its thread is done.
    if (!load.read) {
        if (!load.prepared) {
            auto text = info ? ReadSceneText(info->resource) : std::nullopt;
            // Empty text stands for a file that was not found and is passed on as null at
            // activation.
            load.text = text ? std::move(*text) : std::string();
        } else if (!load.prepared->done.load(std::memory_order_acquire)) {
            load.operation->_progress = 0.5f;
            return;
        }
        load.read = true;
        load.operation->_progress = 0.9f;
        return;
    }
    // A load held back here also holds back those queued behind it.
    if (!load.operation->allowSceneActivation)
        return;
    // Taken off the queue before activation, because callbacks may queue more loads. The reference
    // load is dead after the pop, so the code below uses current.
    PendingLoad current = std::move(load);
    _loads.pop_front();
    SceneInfo row = info ? *info : SceneInfo {};
    Scene* scene = nullptr;
    if (Preparation* prepared = current.prepared.get()) {
        // done is already set, so this wait is short. finish runs before ActivateParsed builds any
        // object.
        prepared->thread.join();
        if (prepared->finish)
            prepared->finish();
        scene = ActivateParsed(
            current.buildIndex, NameFromPath(row.path), row.path, row.resource, prepared->found ? &prepared->json : nullptr, current.mode);
    } else {
        scene = Activate(current.buildIndex, NameFromPath(row.path), row.path, row.resource, current.text.empty() ? nullptr : &current.text,
            current.mode);
    }
    // A handle of 0 tells the caller that no scene was left by the load.
    current.operation->_sceneHandle = scene ? scene->handle() : 0;
    current.operation->_progress = 1;
    current.operation->_done = true;
    current.operation->completed.Raise();
}

Scene& SceneManager::GetActiveScene() { return Runtime::Current().ActiveScene(); }
bool SceneManager::SetActiveScene(Scene& scene) { return Runtime::Current().SetActiveScene(scene); }
int SceneManager::sceneCount() const { return static_cast<int>(Runtime::Current().LoadedScenes().size()); }

Scene* SceneManager::GetSceneAt(int index) const
{
    auto scenes = Runtime::Current().LoadedScenes();
    if (index < 0 || index >= static_cast<int>(scenes.size()))
        return nullptr;
    return scenes[static_cast<std::size_t>(index)];
}

// Gives the first match among the loaded scenes. Those loaded by file have index -1, so asking for
// -1 finds the first of them.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const
{
    for (Scene* scene : Runtime::Current().LoadedScenes())
        if (scene->buildIndex() == buildIndex)
            return scene;
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    for (Scene* scene : Runtime::Current().LoadedScenes())
        if (scene->name() == name)
            return scene;
    return nullptr;
}

void SceneManager::SetRenderSettingsReader(SettingsReader reader) { RenderSettingsReader() = std::move(reader); }

void SceneManager::RegisterStartupHook(StartupPhase phase, std::function<void()> hook)
{
    auto& hooks = Hooks();
    (phase == StartupPhase::BeforeSceneLoad ? hooks.before : hooks.after).push_back(std::move(hook));
}

// Hooks run in the order they were registered, and the second group runs whether or not the load
// succeeded. A hook must not register another for the phase being run, since the list could
// reallocate under the loop.
void SceneManager::Start(int firstBuildIndex)
{
    for (const auto& hook : Hooks().before)
        hook();
    LoadScene(firstBuildIndex, LoadSceneMode::Single);
    for (const auto& hook : Hooks().after)
        hook();
}

} // namespace engine
