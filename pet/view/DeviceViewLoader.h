#pragma once

#include "foundation/scenes/Scenes.h"
#include "pet/Forward.h"

#include "engine/core/Event.h"
#include "engine/core/Forward.h"

#include <memory>

// Loads device models: every model is the single root object of its own scene, loaded additively;
// the model goes to whoever waits on the load and the scene is unloaded. Loads of the same scene are
// served in the order they were started.
class DeviceViewLoader {
public:
    // One load of a model scene.
    class LoadingProcess {
    public:
        explicit LoadingProcess(Scenes sceneID)
            : _sceneID(sceneID)
        {
        }

        Scenes SceneID() const { return _sceneID; }
        // The handle of the loaded scene, once there (0 before).
        int SceneHandle() const { return _sceneHandle; }
        bool IsDone() const { return _done; }

        // Raised with the model found in the scene. A handler that keeps the model moves it out of the
        // scene, which is unloaded right after.
        engine::Event<DeviceView&> OnDeviceLoadedEvent;

        // The loader hands over the loaded scene: the first root with a DeviceView is raised, then
        // the scene is unloaded; without one, an error and the scene stays.
        void SetScene(engine::Scene& scene);

    private:
        Scenes _sceneID;
        int _sceneHandle = 0;
        bool _done = false;
    };

    // Starts loading the scene additively and asynchronously; null when the scene cannot be loaded.
    static std::shared_ptr<LoadingProcess> GetDeviceLoadingProcess(Scenes scene);
    // The loads still waiting for their scene.
    static int PendingCount();
};
