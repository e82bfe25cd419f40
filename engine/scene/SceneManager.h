#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

// One row of the build table: the scene's path ("Assets/_Game/Scenes/scene_main") and the resource
// path of its file ("Scenes/scene_main" for assets/Scenes/scene_main.scene.json).
struct SceneInfo {
    std::string path;
    std::string resource;
};

// The progress of an asynchronous scene load or unload. Progress stops at 0.9 while activation is held.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    // The scene once it has been activated (or the unloaded scene's handle, for an unload).
    int sceneHandle() const { return _sceneHandle; }
    Event<> completed;

private:
    friend class SceneManager;
    float _progress = 0;
    bool _done = false;
    int _sceneHandle = 0;
};

enum class StartupPhase { BeforeSceneLoad, AfterSceneLoad };

// The scene table by build index and path, and scene loading: single (replaces every loaded scene;
// persistent objects stay) or additive, at once or asynchronously with activation held back.
// A scene's objects are created and their creation hooks run when it is activated.
class SceneManager final : public EngineSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::SceneLoading;
    // The running engine's scene manager (installed with the run's systems).
    static SceneManager& Instance();

    void SetBuildTable(std::vector<SceneInfo> table);
    int sceneCountInBuildSettings() const { return static_cast<int>(_table.size()); }
    const SceneInfo* InfoAt(int buildIndex) const;
    // The build index of a full path, of a file name ("scene_main") or -1.
    int IndexOf(std::string_view pathOrName) const;

    // Loads at once: the scene's objects exist and have woken when this returns. Null for an unknown
    // index (logged). A missing scene file loads as an empty scene with a warning. Asked from a frame
    // or a hook, a single load waits for the start of the next frame (the caller may belong to a scene
    // it replaces) and this returns null.
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* LoadScene(std::string_view pathOrName, LoadSceneMode mode = LoadSceneMode::Single);
    // Starts a load that advances once per frame; null for an unknown index. Read on the frame loop,
    // the file is read in the next frame and the scene activates in the one after; read off it, the
    // file is read, parsed and read ahead (see SetPreloader) on a thread of its own, and the scene
    // activates in the second frame after that thread is done.
    enum class ReadAhead { OnFrameLoop, OffFrameLoop };
    std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int buildIndex, LoadSceneMode mode = LoadSceneMode::Single, ReadAhead readAhead = ReadAhead::OnFrameLoop);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

    // Loads a scene file from a resource path as an additional scene outside the build table (tests,
    // tools); a single load asked from a frame or a hook waits as LoadScene's does.
    Scene* LoadSceneFile(std::string_view resource, LoadSceneMode mode = LoadSceneMode::Additive);

    Scene& GetActiveScene();
    bool SetActiveScene(Scene& scene);
    int sceneCount() const;
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(std::string_view name) const;

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    // Reads a scene file's "renderSettings" object when the scene activates (the renderer's settings
    // live outside this folder); `file` names the scene in log lines. Installed for the current run
    // by the run's builder.
    using SettingsReader = std::function<void(const nlohmann::json& settings, const std::string& file)>;
    static void SetRenderSettingsReader(SettingsReader reader);

    // Reads ahead what a scene file names (its models, for one), on the thread that reads and parses
    // the file of an asynchronous load: given the parsed file and the assets folder, it does the slow
    // part and returns what is left to do on the frame loop before the scene activates. Installed for
    // the current run by the run's builder; it must touch no engine object and log nothing.
    using Preloader = std::function<std::function<void()>(const nlohmann::json& scene, const std::filesystem::path& assets)>;
    static void SetPreloader(Preloader preloader);

    // Start-up hooks of the current run, run by Start(): those before the first scene, then those after it.
    static void RegisterStartupHook(StartupPhase phase, std::function<void()> hook);
    void Start(int firstBuildIndex);

    void BeginFrame() override;

private:
    // An asynchronous load's file, read, parsed and read ahead on a thread of its own.
    struct Preparation;
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> operation;
        int buildIndex;
        LoadSceneMode mode;
        bool read = false;
        std::string text;
        // Only for a load read off the frame loop.
        std::shared_ptr<Preparation> prepared;
    };
    struct PendingUnload {
        std::shared_ptr<AsyncOperation> operation;
        int sceneHandle;
    };
    // A single load asked from under the runtime: a build index, or -1 and a scene file.
    struct DeferredLoad {
        int buildIndex;
        std::string resource;
    };

    Scene* LoadNow(int buildIndex, LoadSceneMode mode);
    Scene* LoadFileNow(const std::string& resource, LoadSceneMode mode);
    bool Defers(LoadSceneMode mode) const;

    Scene* Activate(int buildIndex, const std::string& name, const std::string& path, const std::string& resource, const std::string* text,
        LoadSceneMode mode);
    // The same with the file already parsed (null: no file; a discarded value: not JSON).
    Scene* ActivateParsed(int buildIndex, const std::string& name, const std::string& path, const std::string& resource,
        const nlohmann::json* json, LoadSceneMode mode);

    std::vector<SceneInfo> _table;
    std::deque<PendingLoad> _loads;
    std::vector<PendingUnload> _unloads;
    std::vector<DeferredLoad> _deferredLoads;
};

} // namespace engine
