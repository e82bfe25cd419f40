#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The running engine: the loaded scenes, the per-frame dispatch of component hooks, routines and
// systems, and deferred destruction. Exactly one exists while the game (or a test) runs.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // Scenes. The persistent scene holds objects kept across scene changes; it is never "loaded".
    Scene& CreateScene(std::string name, std::string path = {}, int buildIndex = -1);
    Scene& ActiveScene();
    bool SetActiveScene(Scene& scene);
    Scene& PersistentScene() { return *_persistentScene; }
    // The loaded scenes in load order, the persistent scene left out.
    std::vector<Scene*> LoadedScenes() const;
    Scene* FindScene(int handle) const;
    // Destroys the scene's objects at once (OnDisable, OnDestroy) and forgets the scene.
    void UnloadScene(Scene& scene);
    // Every root object of the loaded scenes and of the persistent scene.
    std::vector<GameObject*> AllRoots() const;

    // One frame of `deltaSeconds` of real time (scaled by Time::TimeScale for the scaled clock).
    void Step(float deltaSeconds);
    void ApplicationFocus(bool hasFocus);
    void ApplicationPause(bool paused);
    void ApplicationQuit();

    // Puts a system in its slot (S::Slot), replacing the one there; the run's builder installs them
    // all before the first frame, so frame order follows the slots, never the order of first use.
    template<typename S, typename... Args> S& AddSystem(Args&&... args)
    {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& result = *system;
        _systems[static_cast<std::size_t>(S::Slot)] = std::move(system);
        return result;
    }
    // The system in S's slot, or null when the run has none there.
    template<typename S> S* GetSystem() const { return static_cast<S*>(_systems[static_cast<std::size_t>(S::Slot)].get()); }
    // The system in S's slot; one missing is a bug of the run's builder (logged, then abort).
    template<typename S> S& System() const
    {
        if (S* system = GetSystem<S>())
            return *system;
        MissingSystem(static_cast<std::size_t>(S::Slot));
    }

    // For the scene loader and templates: place a prototype tree (no hooks run), then wake placed
    // trees together, so every creation hook of a scene or copy runs after all of it exists.
    GameObject& PlaceRoot(std::unique_ptr<GameObject> root, Scene& scene);
    GameObject& PlaceUnder(std::unique_ptr<GameObject> root, Transform& parent);
    void Wake(const std::vector<GameObject*>& placed);

    // Destroy requests (engine::Destroy, DestroyImmediate) and DontDestroyOnLoad.
    void RequestDestroy(Object& object, float delaySeconds);
    void DestroyNow(Object& object);
    void KeepAcrossScenes(GameObject& root);

    // Whether the frame calls the component's per-frame hook: only while it is enabled and active,
    // after its Start, and not for a hook it is known to leave empty.
    bool IsInFrameList(const Component& component, Hook hook) const;

    // Whether game code runs under the runtime: a frame, or a hook or routine step outside one (the
    // creation hooks of a load). A change that would free its caller, such as a single scene load,
    // then waits for the start of the next frame.
    bool IsDispatching() const { return _dispatchDepth > 0; }
    class DispatchScope {
    public:
        explicit DispatchScope(Runtime& runtime)
            : _runtime(runtime)
        {
            ++_runtime._dispatchDepth;
        }
        ~DispatchScope() { --_runtime._dispatchDepth; }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        Runtime& _runtime;
    };

    RoutineScheduler& Routines() { return _routines; }
    TimeState& TimeData() { return _time; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    enum HookList { UpdateList, LateUpdateList, FixedUpdateList, HookListCount };

    // Lifecycle, called by GameObject and Component.
    void Activate(GameObject& object);            // object became active in the hierarchy
    void MarkActive(GameObject& object, std::vector<GameObject*>& woken);
    void RunCreationHooks(const std::vector<GameObject*>& woken);
    void Deactivate(GameObject& object);          // object stopped being active in the hierarchy
    void ComponentAdded(Component& component);
    void ComponentEnabledChanged(Component& component);
    void DestroyObjectTree(GameObject& object);
    void DestroyComponent(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void List(Component& component);
    void Unlist(Component& component);
    void RunStarts();
    // Its destroy, or one of its object or an ancestor's, waits for the end of the frame.
    static bool GoesThisFrame(const Component& component);
    void RunHooks(HookList list);
    void CompactLists();
    void RunEndOfFrameDestroys();
    void SafeCall(Component& component, void (*call)(Component&), const char* hookName);
    template<typename F> void ForEachLiveComponent(F&& function);

    std::unique_ptr<Scene> _persistentScene;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    int _nextSceneHandle = 1;
    int _dispatchDepth = 0;

    std::vector<Component*> _lists[HookListCount];
    bool _listsNeedCompaction = false;
    std::vector<Ref<Component>> _pendingStarts;
    struct PendingDestroy {
        ObjectId id;
        double dueTime;
    };
    std::vector<PendingDestroy> _pendingDestroys;
    std::vector<PendingDestroy> _dueDestroys; // those carried out in this pass

    [[noreturn]] static void MissingSystem(std::size_t slot);
    template<typename F> void ForEachSystem(F&& call);

    std::array<std::unique_ptr<EngineSystem>, static_cast<std::size_t>(SystemSlot::Count)> _systems;
    RoutineScheduler _routines;
    TimeState _time;
};

// The first component of type T in the loaded scenes and the persistent scene.
template<typename T> T* FindObjectOfType(bool includeInactive = false)
{
    for (GameObject* root : Runtime::Current().AllRoots())
        if (T* found = root->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template<typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    std::vector<T*> found;
    for (GameObject* root : Runtime::Current().AllRoots())
        for (T* component : root->GetComponentsInChildren<T>(includeInactive))
            found.push_back(component);
    return found;
}

} // namespace engine
