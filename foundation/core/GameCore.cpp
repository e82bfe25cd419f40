/*
 * Keeps one core object registered and passes the engine's per-frame calls on to static events.
 * Load fills the registration from a loaded scene, the packaged template or a new object; Awake
 * fills it when a core wakes up while none is registered. The update methods and OnDestroy first
 * compare the instance with the registration, so a duplicate neither raises the events nor clears
 * the real core's entry.
 */
#include "foundation/core/GameCore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Templates.h"
#include "foundation/color/MoreColors.h"
#include "foundation/time/AbstractBehaviour.h"
#include "foundation/utils/StringExtensions.h"

#include <string>

namespace {

engine::Ref<GameCore>& Registered()
{
    static engine::RunLocal<engine::Ref<GameCore>> instance;
    return *instance;
}

void LogDim(const std::string& message) { engine::Log::Info(StringExtensions::Colored(message, MoreColors::DimGray)); }

bool IsRegistered(const GameCore& core) { return Registered().Get() == &core; }

} // namespace

GameCore* GameCore::Instance() { return Registered().Get(); }

void GameCore::Load()
{
    if (Registered())
        return;

    // The search takes in inactive objects too, so a disabled core in a scene still stops a second
    // one from being made.
    if (GameCore* found = engine::FindObjectOfType<GameCore>(true)) {
        Registered() = engine::Ref(found);
        LogDim("[GameCore] GameCore found in scene\r\nRegistering GameCore from scene");
        return;
    }

    if (engine::GameObject* prototype = engine::Templates::Load(PATH)) {
        engine::GameObject& copy = engine::Instantiate(*prototype);
        std::string loading = "[GameCore] Loading GameCore from '" + std::string(PATH) + "'";
        if (GameCore* core = copy.GetComponent<GameCore>()) {
            // If Awake has already registered this copy, the assignment just stores the same core
            // again.
            Registered() = engine::Ref(core);
            LogDim(loading);
        } else {
            Registered() = engine::Ref(&copy.AddComponent<GameCore>());
            LogDim(loading + "\r\nNo GameCore component found on '" + std::string(PATH) + "'; adding one");
        }
        return;
    }

    engine::GameObject& object = engine::GameObject::Create("GameCore");
    Registered() = engine::Ref(&object.AddComponent<GameCore>());
    LogDim("[GameCore] GameCore not found\r\nCreating a new GameCore object");
}

void GameCore::Awake()
{
    // A duplicate returns before it is made persistent, moved or renamed, so it leaves no trace
    // beyond the logged error.
    if (Registered() && !IsRegistered(*this)) {
        engine::Log::Error("[GameCore] A GameCore already exists in the scene. Destroying this instance", this);
        engine::Destroy(gameObject());
        return;
    }
    if (!Registered())
        Registered() = engine::Ref(this);
    engine::DontDestroyOnLoad(gameObject());
    transform().SetAsFirstSibling();
    gameObject().SetName(AbstractBehaviour::WithoutClone(gameObject().Name()));
}

void GameCore::Update()
{
    if (IsRegistered(*this) && OnUpdateEvent.HasListeners())
        OnUpdateEvent.Raise();
}

void GameCore::LateUpdate()
{
    if (IsRegistered(*this) && OnLateUpdateEvent.HasListeners())
        OnLateUpdateEvent.Raise();
}

void GameCore::FixedUpdate()
{
    if (IsRegistered(*this) && OnFixedUpdateEvent.HasListeners())
        OnFixedUpdateEvent.Raise();
}

void GameCore::OnDestroy()
{
    // A duplicate is destroyed while the real core lives on, so it must leave that core's
    // registration in place.
    if (IsRegistered(*this))
        Registered().Reset();
}
