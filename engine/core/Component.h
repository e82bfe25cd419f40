#pragma once

#include "engine/core/Forward.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Collision;
struct Collision2D;
class Collider;
class Collider2D;

// The hooks the runtime calls on a component. Base implementations are empty; a component is only
// called for a per-frame hook it overrides (the base tells the runtime so on its first call).
enum class Hook : std::uint32_t {
    Update = 1u << 0,
    LateUpdate = 1u << 1,
    FixedUpdate = 1u << 2,
};

// A behaviour attached to a GameObject. Hook guarantees:
// - Awake: once, when the component first exists in an object that is active in the hierarchy.
// - OnEnable / OnDisable: each time it becomes enabled and active / stops being so.
// - Start: once, before its first Update, at the start of the first frame after it was created
//   (so every Awake of a loaded scene or of a copy runs before any Start).
// - Update / LateUpdate / FixedUpdate: while enabled and active, after Start.
// - OnDestroy: when it or its object is destroyed, if it had woken.
// - OnApplicationFocus / Pause / Quit: on every awake, enabled and active component.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& Name() const override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template<typename T> T* GetComponent() const;

    // Whether Destroy was requested or carried out; such a component is skipped by lookups and copies.
    bool IsDestroyRequested() const { return _destroyRequested || _destroyed; }

    // Serialised fields, base first; the base has none.
    virtual void Fields(FieldVisitor&) { }

    // Starts a routine owned by this component: its first step runs inside this call. It ends when this
    // component's object is deactivated or destroyed, or when stopped; disabling does not end it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Called on every component that AddComponent<T> or the type registry makes. A type whose base routes
    // the per-frame hooks to hooks of its own says which of those T leaves empty through a static member
    // `template<typename T> static std::uint32_t EmptyFrameHooks()` (a mask of Hook); the runtime then
    // never lists it for them, as it stops listing an engine component after its first empty call.
    template<typename T> static void DeclareFrameHooks(T& component)
    {
        if constexpr (requires {
                          { T::template EmptyFrameHooks<T>() } -> std::convertible_to<std::uint32_t>;
                      })
            static_cast<Component&>(component)._unusedHooks |= T::template EmptyFrameHooks<T>();
    }

protected:
    Component() = default;

    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void Update() { MarkUnused(Hook::Update); }
    virtual void LateUpdate() { MarkUnused(Hook::LateUpdate); }
    virtual void FixedUpdate() { MarkUnused(Hook::FixedUpdate); }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }
    virtual void OnApplicationFocus(bool /*hasFocus*/) { }
    virtual void OnApplicationPause(bool /*paused*/) { }
    virtual void OnApplicationQuit() { }

    // Physics contacts, raised by the physics world.
    virtual void OnCollisionEnter(const Collision&) { }
    virtual void OnCollisionStay(const Collision&) { }
    virtual void OnCollisionExit(const Collision&) { }
    virtual void OnTriggerEnter(Collider&) { }
    virtual void OnTriggerStay(Collider&) { }
    virtual void OnTriggerExit(Collider&) { }
    virtual void OnCollisionEnter2D(const Collision2D&) { }
    virtual void OnCollisionStay2D(const Collision2D&) { }
    virtual void OnCollisionExit2D(const Collision2D&) { }
    virtual void OnTriggerEnter2D(Collider2D&) { }
    virtual void OnTriggerStay2D(Collider2D&) { }
    virtual void OnTriggerExit2D(Collider2D&) { }

private:
    friend class GameObject;
    friend class Runtime;
    friend class PhysicsDispatch;

    void MarkUnused(Hook hook) { _unusedHooks |= static_cast<std::uint32_t>(hook); }
    bool IsUnused(Hook hook) const { return (_unusedHooks & static_cast<std::uint32_t>(hook)) != 0; }

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool _destroyRequested = false;
    bool _destroyed = false;
    bool _startPending = false;
    std::uint32_t _unusedHooks = 0;
    int _listSlots[3] = { -1, -1, -1 };
};

} // namespace engine
