/*
 * Drives a run from frame to frame: it wakes objects, calls component hooks, steps routines and
 * systems, and destroys what was asked to go. A component passes through Awake and OnEnable, waits
 * in _pendingStarts for its Start, and only then enters the per-frame lists that RunHooks walks.
 * Hooks are game code that may create, disable or destroy anything, so loops here hold weak refs
 * or indexes, set state flags before the call and check them again after it. Step fixes the order
 * within a frame, with destruction and list compaction after the last component hook.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace engine {

namespace {

Runtime* current = nullptr;

// Both arrays are indexed by HookList, so their order must match that enum: UpdateList 0,
// LateUpdateList 1, FixedUpdateList 2.
constexpr Hook listHooks[] = { Hook::Update, Hook::LateUpdate, Hook::FixedUpdate };
constexpr const char* listHookNames[] = { "Update", "LateUpdate", "FixedUpdate" };
constexpr int maxFixedStepsPerFrame = 8;

std::string TypeNameOf(const Component& component) { return TypeRegistry::DisplayNameOf(typeid(component)); }

// Depth first, each parent before its children. The result holds raw pointers, so callers turn
// them into Refs before running hooks that could free an object.
void CollectTree(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (const auto& child : object.transform().Children())
        CollectTree(*child, out);
}

} // namespace

Runtime::Runtime()
{
    assert(!current && "only one Runtime may exist at a time");
    current = this;
    // Handle -1 cannot clash with a created scene, whose handles count up from 1.
    _persistentScene = std::make_unique<Scene>(-1, "DontDestroyOnLoad", "", -1);
}

Runtime::~Runtime()
{
    // Everything left is destroyed with its hooks, as at the end of the application.
    for (auto& scene : _scenes) {
        // The list of roots is held separately because each destroy detaches its root from the
        // scene.
        auto roots = scene->GetRootGameObjects();
        for (GameObject* root : roots)
            DestroyObjectTree(*root);
    }
    for (GameObject* root : _persistentScene->GetRootGameObjects())
        DestroyObjectTree(*root);
    // Scenes are freed only after the hooks of every scene have run, so an OnDestroy can still
    // reach objects elsewhere. The current pointer is cleared last of all, which lets hooks and
    // system destructors call Current().
    _scenes.clear();
    _persistentScene.reset();
    // The last in frame order goes first.
    for (auto system = _systems.rbegin(); system != _systems.rend(); ++system)
        system->reset();
    current = nullptr;
}

Runtime& Runtime::Current()
{
    assert(current && "no Runtime exists");
    return *current;
}

bool Runtime::Exists() { return current != nullptr; }

void Runtime::MissingSystem(std::size_t slot)
{
    Log::Error("[Runtime] This run has no engine system in slot " + std::to_string(slot) + "; the run's builder installs every system");
    std::abort();
}

template<typename F> void Runtime::ForEachSystem(F&& call)
{
    // Walks the slots in index order and skips the empty ones, so a system's slot decides its
    // place in each phase of the frame.
    for (auto& system : _systems)
        if (system)
            call(*system);
}

Scene& Runtime::CreateScene(std::string name, std::string path, int buildIndex)
{
    _scenes.push_back(std::make_unique<Scene>(_nextSceneHandle++, std::move(name), std::move(path), buildIndex));
    Scene& scene = *_scenes.back();
    // The first scene created becomes the active one; later ones need SetActiveScene.
    if (!_activeScene)
        _activeScene = &scene;
    return scene;
}

Scene& Runtime::ActiveScene()
{
    // With no scene loaded, one is made on demand. CreateScene makes it active because
    // _activeScene is null here, so the dereference below is valid.
    if (!_activeScene)
        CreateScene("Untitled");
    return *_activeScene;
}

// Accepts only a scene found in _scenes. The persistent scene is not among them, so passing it
// returns false and changes nothing.
bool Runtime::SetActiveScene(Scene& scene)
{
    for (auto& loaded : _scenes) {
        if (loaded.get() == &scene) {
            _activeScene = &scene;
            return true;
        }
    }
    return false;
}

std::vector<Scene*> Runtime::LoadedScenes() const
{
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes)
        scenes.push_back(scene.get());
    return scenes;
}

Scene* Runtime::FindScene(int handle) const
{
    // The persistent scene can be found by its handle even though LoadedScenes leaves it out.
    if (handle == _persistentScene->handle())
        return _persistentScene.get();
    for (const auto& scene : _scenes)
        if (scene->handle() == handle)
            return scene.get();
    return nullptr;
}

void Runtime::UnloadScene(Scene& scene)
{
    auto found = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& entry) { return entry.get() == &scene; });
    if (found == _scenes.end())
        return;
    // Cleared before any hook runs, so OnDisable and OnDestroy already see the scene as no longer
    // loaded.
    scene._isLoaded = false;
    for (GameObject* root : scene.GetRootGameObjects())
        DestroyObjectTree(*root);
    // Hooks may have moved other scenes around; find it again.
    found = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& entry) { return entry.get() == &scene; });
    // Taking ownership first keeps the scene alive until this function returns, past its removal
    // from the list. If it was the active scene, the earliest loaded one left takes over, or null,
    // in which case ActiveScene makes a new one when next asked.
    std::unique_ptr<Scene> owned = std::move(*found);
    _scenes.erase(found);
    if (_activeScene == &scene)
        _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
}

// A snapshot in load order with the persistent scene's roots last. Empty entries in a root list
// are skipped, and the pointers hold only until a root is destroyed.
std::vector<GameObject*> Runtime::AllRoots() const
{
    std::vector<GameObject*> roots;
    for (const auto& scene : _scenes)
        for (const auto& root : scene->_roots)
            if (root)
                roots.push_back(root.get());
    for (const auto& root : _persistentScene->_roots)
        if (root)
            roots.push_back(root.get());
    return roots;
}

GameObject& Runtime::PlaceRoot(std::unique_ptr<GameObject> root, Scene& scene)
{
    // The reference is taken before the move, since the unique_ptr is empty afterwards.
    GameObject& placed = *root;
    scene.Attach(std::move(root));
    return placed;
}

GameObject& Runtime::PlaceUnder(std::unique_ptr<GameObject> root, Transform& parent)
{
    GameObject& placed = *root;
    root->_isPrototype = false;
    parent.AttachChild(std::move(root));
    return placed;
}

void Runtime::KeepAcrossScenes(GameObject& root)
{
    // Only a root outside the persistent scene can move. A child, an object without a scene or one
    // already kept is left where it is.
    Scene* scene = root.scene();
    if (!scene || scene == _persistentScene.get() || root.transform().parent())
        return;
    _persistentScene->Attach(scene->Detach(root));
}

// Marks every placed tree active before the first hook runs, so an Awake in one tree finds the
// others already active. A placed object wakes only if it is active itself and its parent is
// active in the hierarchy; one without a parent must not be a prototype.
void Runtime::Wake(const std::vector<GameObject*>& placed)
{
    std::vector<GameObject*> woken;
    for (GameObject* object : placed) {
        Transform* parent = object->transform().parent();
        bool parentActive = parent ? parent->gameObject().activeInHierarchy() : !object->IsPrototype();
        if (object->activeSelf() && parentActive)
            MarkActive(*object, woken);
    }
    RunCreationHooks(woken);
}

// An object that is switched off stops the walk, and so hides its whole subtree. With A on, its
// child B off and B's child C on, only A is marked and woken. One already active also stops it, so
// nothing is woken twice.
void Runtime::MarkActive(GameObject& object, std::vector<GameObject*>& woken)
{
    if (object._activeInHierarchy || !object._activeSelf)
        return;
    object._activeInHierarchy = true;
    woken.push_back(&object);
    for (const auto& child : object.transform().Children())
        MarkActive(*child, woken);
}

void Runtime::RunCreationHooks(const std::vector<GameObject*>& woken)
{
    // Weak refs, because a hook run for one object may destroy another that is still waiting in
    // the list.
    std::vector<Ref<GameObject>> objects(woken.begin(), woken.end());
    for (const auto& ref : objects) {
        GameObject* object = ref.Get();
        // Each component is checked just before its hooks run: an earlier hook may have removed,
        // deactivated or destroyed it.
        for (std::size_t i = 0; object && i < object->_components.size(); ++i) {
            if (!object->_activeInHierarchy || object->_destroyRequested)
                break;
            Component* component = object->_components[i].get();
            if (component->_destroyed)
                continue;
            if (!component->_awoken) {
                // Set before the call, so that activating the object again from inside its own
                // Awake does not run Awake twice. An Awake that throws still counts as done.
                component->_awoken = true;
                Ref<Component> alive(component);
                SafeCall(*component, [](Component& c) { c.Awake(); }, "Awake");
                if (!alive || !ref)
                    continue;
            }
            // Awake may have switched the component off, or already brought about its OnEnable, so
            // both flags are read again here.
            if (component->_enabled && !component->_enabledCalled && object->_activeInHierarchy)
                Enable(*component);
            object = ref.Get();
        }
    }
}

void Runtime::Activate(GameObject& object)
{
    std::vector<GameObject*> woken;
    MarkActive(object, woken);
    RunCreationHooks(woken);
}

void Runtime::Deactivate(GameObject& object)
{
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // The flags of the whole tree are cleared before the first OnDisable, so each hook sees every
    // object of the tree as inactive. Objects that were already inactive are left out, having had
    // their OnDisable earlier.
    std::vector<Ref<GameObject>> wasActive;
    for (GameObject* entry : tree) {
        if (entry->_activeInHierarchy) {
            entry->_activeInHierarchy = false;
            wasActive.emplace_back(entry);
        }
    }
    for (const auto& ref : wasActive) {
        GameObject* entry = ref.Get();
        if (!entry)
            continue;
        for (std::size_t i = 0; i < entry->_components.size(); ++i) {
            Component* component = entry->_components[i].get();
            // Routines stop for every component here, even one that is disabled. Disabling a
            // single component goes through ComponentEnabledChanged instead, which leaves its
            // routines running.
            _routines.StopAllOwnedBy(component->Id());
            if (component->_enabledCalled)
                Disable(*component);
        }
    }
}

void Runtime::ComponentAdded(Component& component)
{
    GameObject& object = component.gameObject();
    // On an inactive object nothing runs yet: _awoken stays false, and RunCreationHooks calls
    // Awake once the object becomes active.
    if (!object._activeInHierarchy)
        return;
    component._awoken = true;
    Ref<Component> alive(component);
    SafeCall(component, [](Component& c) { c.Awake(); }, "Awake");
    if (alive && component._enabled && !component._enabledCalled && object._activeInHierarchy)
        Enable(component);
}

void Runtime::ComponentEnabledChanged(Component& component)
{
    // Before Awake, or on an inactive object, a change of the enabled flag has no effect at once;
    // it is read when the object wakes.
    if (!component._awoken || !component.gameObject()._activeInHierarchy)
        return;
    if (component._enabled && !component._enabledCalled)
        Enable(component);
    else if (!component._enabled && component._enabledCalled)
        Disable(component);
}

void Runtime::Enable(Component& component)
{
    component._enabledCalled = true;
    Ref<Component> alive(component);
    SafeCall(component, [](Component& c) { c.OnEnable(); }, "OnEnable");
    // OnEnable may have destroyed or disabled the component. Going on would queue or list one that
    // is no longer enabled.
    if (!alive || !component._enabledCalled)
        return;
    if (!component._started) {
        // Keeps the component in the queue at most once, even if it is switched off and on again
        // before its Start. Once started, it skips the queue and goes straight back into the frame
        // lists.
        if (!component._startPending) {
            component._startPending = true;
            _pendingStarts.emplace_back(component);
        }
    } else {
        List(component);
    }
}

void Runtime::Disable(Component& component)
{
    // Cleared and unlisted before the hook, so the component gets no further per-frame calls
    // whatever OnDisable does.
    component._enabledCalled = false;
    Unlist(component);
    SafeCall(component, [](Component& c) { c.OnDisable(); }, "OnDisable");
}

void Runtime::List(Component& component)
{
    for (int list = 0; list < HookListCount; ++list) {
        // A slot of 0 or more means already listed, -1 means not. The slot is the component's
        // index in the list, which lets Unlist find it without a search.
        if (component.IsUnused(listHooks[list]) || component._listSlots[list] >= 0)
            continue;
        component._listSlots[list] = static_cast<int>(_lists[list].size());
        _lists[list].push_back(&component);
    }
}

void Runtime::Unlist(Component& component)
{
    for (int list = 0; list < HookListCount; ++list) {
        int slot = component._listSlots[list];
        if (slot < 0)
            continue;
        // The entry is nulled, not erased, because RunHooks may be walking this list by index and
        // erasing would shift the components after it.
        _lists[list][static_cast<std::size_t>(slot)] = nullptr;
        component._listSlots[list] = -1;
        _listsNeedCompaction = true;
    }
}

bool Runtime::IsInFrameList(const Component& component, Hook hook) const
{
    for (int list = 0; list < HookListCount; ++list)
        if (listHooks[list] == hook)
            return component._listSlots[list] >= 0;
    return false;
}

// Closes the gaps left by Unlist and RunHooks while keeping the order: A, null, C becomes A, C,
// and C's slot changes from 2 to 1. It must not run during RunHooks, whose index and count would
// no longer fit the list.
void Runtime::CompactLists()
{
    if (!_listsNeedCompaction)
        return;
    for (int list = 0; list < HookListCount; ++list) {
        auto& entries = _lists[list];
        std::size_t write = 0;
        for (std::size_t read = 0; read < entries.size(); ++read) {
            if (!entries[read])
                continue;
            entries[read]->_listSlots[list] = static_cast<int>(write);
            entries[write++] = entries[read];
        }
        entries.resize(write);
    }
    _listsNeedCompaction = false;
}

// Exceptions from the hook end here in the log, so one failing component does not stop the rest of
// the frame. The scope makes IsDispatching true for hooks called outside Step as well.
void Runtime::SafeCall(Component& component, void (*call)(Component&), const char* hookName)
{
    DispatchScope dispatching(*this);
    try {
        call(component);
    } catch (const std::exception& exception) {
        Log::Error(std::string("[Runtime] ") + hookName + " of " + TypeNameOf(component) + " on '" + component.Name()
            + "' threw: " + exception.what());
    } catch (...) {
        Log::Error(std::string("[Runtime] ") + hookName + " of " + TypeNameOf(component) + " on '" + component.Name() + "' threw");
    }
}

// Only requests without a delay set these flags, so a component due to be destroyed in a few
// seconds still starts.
bool Runtime::GoesThisFrame(const Component& component)
{
    if (component._destroyRequested)
        return true;
    for (const Transform* at = &component.gameObject().transform(); at; at = at->parent())
        if (at->gameObject()._destroyRequested)
            return true;
    return false;
}

void Runtime::RunStarts()
{
    // The queue is emptied before any Start runs, so components enabled from inside a Start join a
    // new queue and start next frame.
    auto pending = std::move(_pendingStarts);
    _pendingStarts.clear();
    for (const auto& ref : pending) {
        Component* component = ref.Get();
        if (!component)
            continue;
        // Cleared even when the start is skipped below, so a component disabled at this moment is
        // queued again by its next Enable.
        component->_startPending = false;
        // A component whose object goes at the end of this frame never starts: a screen replaced in
        // the frame it was opened must not play its opening as well as its replacement.
        if (component->_started || !component->_enabledCalled || component->_destroyed || GoesThisFrame(*component))
            continue;
        component->_started = true;
        Ref<Component> alive(component);
        SafeCall(*component, [](Component& c) { c.Start(); }, "Start");
        // Listed only if Start left it enabled. As starts run before the hook passes, its first
        // Update can come in this same frame.
        if (alive && component->_enabledCalled)
            List(*component);
    }
}

void Runtime::RunHooks(HookList list)
{
    auto& entries = _lists[list];
    // The count is fixed up front, so components listed during this pass are first called in the
    // next one. Access by index stays valid if the list grows and reallocates meanwhile.
    std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = entries[i];
        if (!component)
            continue;
        switch (list) {
        case UpdateList: SafeCall(*component, [](Component& c) { c.Update(); }, listHookNames[list]); break;
        case LateUpdateList: SafeCall(*component, [](Component& c) { c.LateUpdate(); }, listHookNames[list]); break;
        case FixedUpdateList: SafeCall(*component, [](Component& c) { c.FixedUpdate(); }, listHookNames[list]); break;
        default: break;
        }
        // The base hook reports that it was not overridden: stop calling it.
        if (entries[i] == component && component->IsUnused(listHooks[list])) {
            entries[i] = nullptr;
            component->_listSlots[list] = -1;
            _listsNeedCompaction = true;
        }
    }
}

void Runtime::Step(float deltaSeconds)
{
    DispatchScope dispatching(*this);
    deltaSeconds = std::max(deltaSeconds, 0.0f);
    _time.frameCount++;
    _time.unscaledDeltaTime = deltaSeconds;
    // deltaTime and timeSinceStart follow the time scale while the unscaled pair does not, so a
    // scale of 0 halts fixed steps and delayed destroys but not the frames themselves.
    _time.deltaTime = deltaSeconds * _time.timeScale;
    _time.timeSinceStart += _time.deltaTime;
    _time.realTimeSinceStart += deltaSeconds;
    _routines.SetFrame(_time.frameCount);

    // Starts first: objects a system creates in BeginFrame (a scene activated by a load) start
    // one frame later, like every other new object.
    RunStarts();
    ForEachSystem([](EngineSystem& system) { system.BeginFrame(); });

    _time.fixedAccumulator += _time.deltaTime;
    float frameDelta = _time.deltaTime;
    int steps = 0;
    // Runs as many fixed steps as the gathered time allows and carries the rest over. With a fixed
    // step of 0.02 s and a frame of 0.05 s, two steps run and 0.01 s stays for the next frame.
    // deltaTime holds the fixed step meanwhile and is restored afterwards.
    while (_time.fixedAccumulator >= _time.fixedDeltaTime && steps < maxFixedStepsPerFrame) {
        _time.inFixedStep = true;
        _time.deltaTime = _time.fixedDeltaTime;
        RunHooks(FixedUpdateList);
        ForEachSystem([](EngineSystem& system) { system.FixedStep(); });
        _time.fixedAccumulator -= _time.fixedDeltaTime;
        ++steps;
    }
    // After a long frame the backlog is cut to one step at most, so it cannot pile up. A frame of
    // 1 s at 0.02 s per step runs 8 steps, and the 0.84 s left becomes 0.02 s.
    if (steps == maxFixedStepsPerFrame)
        _time.fixedAccumulator = std::min<double>(_time.fixedAccumulator, _time.fixedDeltaTime);
    _time.inFixedStep = false;
    _time.deltaTime = frameDelta;

    RunHooks(UpdateList);
    _routines.Step(_time.frameCount);
    ForEachSystem([](EngineSystem& system) { system.AfterUpdate(); });
    RunHooks(LateUpdateList);
    ForEachSystem([](EngineSystem& system) { system.BeforeRender(); });
    ForEachSystem([](EngineSystem& system) { system.Render(); });
    RunEndOfFrameDestroys();
    CompactLists();
    ForEachSystem([](EngineSystem& system) { system.EndFrame(); });
}

template<typename F> void Runtime::ForEachLiveComponent(F&& function)
{
    DispatchScope dispatching(*this);
    // Targets are gathered before the first call, so components created by a callback are not
    // told. One disabled or destroyed by an earlier callback is dropped by the second check.
    std::vector<Ref<Component>> targets;
    std::vector<GameObject*> tree;
    for (GameObject* root : AllRoots())
        CollectTree(*root, tree);
    for (GameObject* object : tree)
        if (object->_activeInHierarchy)
            for (const auto& component : object->_components)
                if (component->_enabledCalled && !component->_destroyed)
                    targets.emplace_back(component.get());
    for (const auto& ref : targets)
        if (Component* component = ref.Get(); component && component->_enabledCalled)
            function(*component);
}

void Runtime::ApplicationFocus(bool hasFocus)
{
    ForEachLiveComponent([&](Component& component) {
        try {
            component.OnApplicationFocus(hasFocus);
        } catch (const std::exception& exception) {
            Log::Error(std::string("[Runtime] OnApplicationFocus threw: ") + exception.what());
        }
    });
}

void Runtime::ApplicationPause(bool paused)
{
    ForEachLiveComponent([&](Component& component) {
        try {
            component.OnApplicationPause(paused);
        } catch (const std::exception& exception) {
            Log::Error(std::string("[Runtime] OnApplicationPause threw: ") + exception.what());
        }
    });
}

void Runtime::ApplicationQuit()
{
    ForEachLiveComponent([&](Component& component) {
        try {
            component.OnApplicationQuit();
        } catch (const std::exception& exception) {
            Log::Error(std::string("[Runtime] OnApplicationQuit threw: ") + exception.what());
        }
    });
}

void Runtime::RequestDestroy(Object& object, float delaySeconds)
{
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        if (delaySeconds <= 0)
            gameObject->_destroyRequested = true;
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (delaySeconds <= 0)
            component->_destroyRequested = true;
    }
    // The due time is on the scaled clock: a delay of 2 s asked for at 10 s falls due at 12 s.
    // Without a delay it is 0.0, which counts as due at once.
    _pendingDestroys.push_back({ object.Id(), delaySeconds > 0 ? _time.timeSinceStart + delaySeconds : 0.0 });
}

void Runtime::RunEndOfFrameDestroys()
{
    // Hooks run here may ask for more destroys; carry those out in the same frame, within reason.
    // The lists keep their room from frame to frame: a frame that destroys thousands allocates
    // nothing for it the next time.
    for (int pass = 0; pass < 16 && !_pendingDestroys.empty(); ++pass) {
        _dueDestroys.clear();
        std::erase_if(_pendingDestroys, [this](const PendingDestroy& entry) {
            if (entry.dueTime > _time.timeSinceStart)
                return false;
            _dueDestroys.push_back(entry);
            return true;
        });
        // Only delayed requests are left, so further passes would find nothing to do this frame.
        if (_dueDestroys.empty())
            break;
        // Requests are held as ids because an earlier destroy in this pass may have taken the
        // object along, for example with its parent. Requests made by these hooks go to
        // _pendingDestroys, so this list does not change under the loop.
        for (const auto& entry : _dueDestroys)
            if (Object* object = Object::Resolve(entry.id))
                DestroyNow(*object);
    }
    _dueDestroys.clear();
}

void Runtime::DestroyNow(Object& object)
{
    if (auto* gameObject = dynamic_cast<GameObject*>(&object))
        DestroyObjectTree(*gameObject);
    else if (auto* component = dynamic_cast<Component*>(&object))
        DestroyComponent(*component);
}

void Runtime::DestroyObjectTree(GameObject& object)
{
    Ref<GameObject> ref(object);
    // Every OnDisable of the tree runs before the first OnDestroy. Those hooks may destroy the
    // object themselves, hence the check that follows.
    if (object._activeInHierarchy)
        Deactivate(object);
    if (!ref)
        return;

    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    std::vector<Ref<Component>> dying;
    for (GameObject* entry : tree) {
        entry->_destroyRequested = true;
        for (const auto& component : entry->_components)
            if (!component->_destroyed)
                dying.emplace_back(component.get());
    }
    for (const auto& componentRef : dying) {
        Component* component = componentRef.Get();
        if (!component || component->_destroyed)
            continue;
        // Set before OnDestroy, so a destroy of the same component requested from inside the hook
        // returns early and the hook runs once. A component that never had its Awake gets no
        // OnDestroy.
        component->_destroyed = true;
        _routines.StopAllOwnedBy(component->Id());
        if (component->_awoken)
            SafeCall(*component, [](Component& c) { c.OnDestroy(); }, "OnDestroy");
    }
    GameObject* alive = ref.Get();
    if (!alive)
        return;

    // Receives the object from its parent or scene, and frees it when this function returns.
    std::unique_ptr<GameObject> owned;
    if (Transform* parent = alive->transform().parent())
        owned = parent->DetachChild(*alive);
    else if (Scene* scene = alive->_scene)
        owned = scene->Detach(*alive);
    // A prototype root is owned by whoever made it; only its hooks were run here.
}

void Runtime::DestroyComponent(Component& component)
{
    if (component._destroyed)
        return;
    Ref<Component> ref(component);
    if (component._enabledCalled)
        Disable(component);
    if (!ref)
        return;
    component._destroyed = true;
    _routines.StopAllOwnedBy(component.Id());
    if (component._awoken)
        SafeCall(component, [](Component& c) { c.OnDestroy(); }, "OnDestroy");
    if (!ref)
        return;
    auto& owned = component.gameObject()._components;
    // Frees the component, so the reference must not be used after this.
    std::erase_if(owned, [&](const auto& entry) { return entry.get() == &component; });
}

} // namespace engine
