/*
 * A request starts an asynchronous scene load and queues a process object for it; when the scene
 * manager reports a loaded scene, the oldest queued process with that scene id receives it. The
 * process then raises its event with the model and has the scene unloaded. The queue shares
 * ownership with the caller, so a load is still served if the caller drops its pointer.
 */
#include "pet/view/DeviceViewLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "foundation/scenes/SceneTable.h"
#include "foundation/scenes/SceneUtility.h"
#include "pet/view/DeviceView.h"

#include <deque>

namespace {

struct LoaderState {
    std::deque<std::shared_ptr<DeviceViewLoader::LoadingProcess>> _loadingProcesses;
};

LoaderState& State()
{
    static engine::RunLocal<LoaderState> state;
    return *state;
}

void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode)
{
    LoaderState& state = State();
    // Scenes outside the table (tools, tests) are no model scenes, and asking for their id would log.
    if (state._loadingProcesses.empty() || scene.buildIndex() < 0 || scene.buildIndex() >= SceneTable::COUNT)
        return;
    const Scenes id = SceneUtility::GetSceneID(scene);
    for (auto it = state._loadingProcesses.begin(); it != state._loadingProcesses.end(); ++it) {
        if ((*it)->SceneID() != id)
            continue;
        // The process is copied out and removed before it is handed the scene, because its
        // handlers may start another load and so change the queue. The copy also keeps it alive
        // through the call.
        std::shared_ptr<DeviceViewLoader::LoadingProcess> process = *it;
        state._loadingProcesses.erase(it);
        process->SetScene(scene);
        return;
    }
}

void JoinSceneLoaded()
{
    // Left first, so that the running scene manager holds the handler exactly once, whichever
    // runtime it belongs to.
    const engine::Handler<engine::Scene&, engine::LoadSceneMode> handler(&OnSceneLoaded);
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    scenes.sceneLoaded.Leave(handler);
    scenes.sceneLoaded.Join(handler);
}

} // namespace

std::shared_ptr<DeviceViewLoader::LoadingProcess> DeviceViewLoader::GetDeviceLoadingProcess(Scenes scene)
{
    // The handler is in place before the load starts, so the scene's arrival cannot be missed.
    JoinSceneLoaded();
    const int index = SceneUtility::GetIndex(scene);
    // A refused load queues nothing; a leftover entry would take the scene of a later request.
    if (!engine::SceneManager::Instance().LoadSceneAsync(index, engine::LoadSceneMode::Additive))
        return nullptr;
    auto process = std::make_shared<LoadingProcess>(scene);
    State()._loadingProcesses.push_back(process);
    return process;
}

int DeviceViewLoader::PendingCount() { return static_cast<int>(State()._loadingProcesses.size()); }

void DeviceViewLoader::LoadingProcess::SetScene(engine::Scene& scene)
{
    _sceneHandle = scene.handle();
    // This is set before the search, so a handler sees the process as done, and so does a caller
    // whose scene held no model.
    _done = true;
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (DeviceView* view = root->GetComponent<DeviceView>()) {
            OnDeviceLoadedEvent.Raise(*view);
            engine::SceneManager::Instance().UnloadSceneAsync(scene);
            return;
        }
    }
    engine::Log::Error("[DeviceViewLoader] Scene " + EnumUtils<Scenes>::ToString(_sceneID) + " has no DeviceView root object");
}
