#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Templates.h"
#include "foundation/math/Nullable3.h"
#include "foundation/time/TimeManager.h"
#include "foundation/tween/Easing.h"
#include "foundation/utils/ISerializable.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

// The common base component of the game. It carries a time layer and an ignore-global-time flag,
// maps the engine's hooks to the game's own (every override calls the base first), and offers the
// timed helpers: waits, delayed callbacks and tweens measured on the component's layer, which end
// early when its object is deactivated or destroyed.
class AbstractBehaviour : public engine::Component, public ISerializable {
public:
    using Callback = std::function<void()>;

    virtual bool IgnoreGlobalTime() const { return _ignoreGlobalTime; }
    virtual TimeManager::Layer TimeLayer() const { return _timeLayer; }

    // This frame's delta on the component's layer (and the global speed unless ignored).
    float LocalDeltaTime() const;

    // Calls back in the first frame in which the summed layer deltas, the starting frame's included,
    // reach `seconds`; at once for 0 or less. A null callback is allowed.
    engine::RoutineHandle TimeDelayedCallback(float seconds, Callback callback);
    // Calls back `frames` frames later (after that frame's per-frame hooks); at once for 0 or less.
    engine::RoutineHandle FrameDelayedCallback(Callback callback);
    engine::RoutineHandle FrameDelayedCallback(int frames, Callback callback);
    // A wait of `seconds` of the component's own time, for its routines to await.
    engine::RoutineHandle WaitForSeconds(float seconds);

    engine::RoutineHandle TweenValue(
        float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback, Callback onCompleteCallback = {});
    engine::RoutineHandle TweenPosition(const Nullable3& start, const Nullable3& end, float time, Easing::Type ease,
        Easing::UpdateHandler onUpdateCallback = {}, Callback onCompleteCallback = {});
    engine::RoutineHandle TweenLocalPosition(const Nullable3& start, const Nullable3& end, float time, Easing::Type ease,
        Easing::UpdateHandler onUpdateCallback = {}, Callback onCompleteCallback = {});
    engine::RoutineHandle TweenPositionX(float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback = {},
        Callback onCompleteCallback = {});
    engine::RoutineHandle TweenPositionY(float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback = {},
        Callback onCompleteCallback = {});
    engine::RoutineHandle TweenPositionZ(float start, float end, float time, Easing::Type ease, Easing::UpdateHandler onUpdateCallback = {},
        Callback onCompleteCallback = {});
    engine::RoutineHandle TweenLocalPositionX(float start, float end, float time, Easing::Type ease,
        Easing::UpdateHandler onUpdateCallback = {}, Callback onCompleteCallback = {});
    engine::RoutineHandle TweenLocalPositionY(float start, float end, float time, Easing::Type ease,
        Easing::UpdateHandler onUpdateCallback = {}, Callback onCompleteCallback = {});
    engine::RoutineHandle TweenLocalPositionZ(float start, float end, float time, Easing::Type ease,
        Easing::UpdateHandler onUpdateCallback = {}, Callback onCompleteCallback = {});
    engine::RoutineHandle TweenRotation(const glm::quat& start, const glm::quat& end, float time, Easing::Type ease,
        Easing::UpdateHandler onUpdateCallback = {}, Callback onCompleteCallback = {});
    engine::RoutineHandle TweenLocalRotation(const glm::quat& start, const glm::quat& end, float time, Easing::Type ease,
        Easing::UpdateHandler onUpdateCallback = {}, Callback onCompleteCallback = {});
    engine::RoutineHandle TweenEulerAngles(const Nullable3& start, const Nullable3& end, float time, Easing::Type ease,
        Easing::UpdateHandler onUpdateCallback = {}, Callback onCompleteCallback = {});
    engine::RoutineHandle TweenLocalEulerAngles(const Nullable3& start, const Nullable3& end, float time, Easing::Type ease,
        Easing::UpdateHandler onUpdateCallback = {}, Callback onCompleteCallback = {});
    engine::RoutineHandle TweenRotation2D(float start, float end, float time, Easing::Type ease,
        Easing::UpdateHandler onUpdateCallback = {}, Callback onCompleteCallback = {});
    engine::RoutineHandle TweenLocalRotation2D(float start, float end, float time, Easing::Type ease,
        Easing::UpdateHandler onUpdateCallback = {}, Callback onCompleteCallback = {});
    engine::RoutineHandle TweenScale(const Nullable3& start, const Nullable3& end, float time, Easing::Type ease,
        Easing::UpdateHandler onUpdateCallback = {}, Callback onCompleteCallback = {});

    // Copies this component's whole object, removes every "(Clone)" from the copy's name and returns the
    // copy's component of type T (null when the copy has none).
    template<typename T> T* InstantiateCopy(engine::Transform* parent = nullptr) const
    {
        engine::GameObject& copy = engine::Instantiate(gameObject(), parent);
        copy.SetName(WithoutClone(copy.Name()));
        return copy.GetComponent<T>();
    }

    // The per-frame hooks (a mask of engine::Hook) that T leaves as the base's empty ones, so that the
    // engine never calls T for them; an override that T cannot show (protected) counts as used.
    template<typename T> static std::uint32_t EmptyFrameHooks()
    {
        using Hook = void (AbstractBehaviour::*)();
        std::uint32_t hooks = 0;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnFrame), Hook>; })
            hooks |= static_cast<std::uint32_t>(engine::Hook::Update);
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnLateFrame), Hook>; })
            hooks |= static_cast<std::uint32_t>(engine::Hook::LateUpdate);
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnFixedStep), Hook>; })
            hooks |= static_cast<std::uint32_t>(engine::Hook::FixedUpdate);
        return hooks;
    }

    void OnSerialize() override { }
    void OnDeserialize() override { }

    void Fields(engine::FieldVisitor& visitor) override;

    static std::string WithoutClone(std::string name);

protected:
    // The game's hooks; empty in the base. Every override calls the base first.
    virtual void OnCreated() { }
    virtual void OnFirstFrame() { }
    virtual void OnEnabled() { }
    virtual void OnDisabled() { }
    virtual void OnDestroyed() { }
    virtual void OnFrame() { }
    virtual void OnFixedStep() { }
    virtual void OnLateFrame() { }
    virtual void OnContactEnter(const engine::Collision&) { }
    virtual void OnContactExit(const engine::Collision&) { }
    virtual void OnContactStay(const engine::Collision&) { }
    virtual void OnOverlapEnter(engine::Collider&) { }
    virtual void OnOverlapExit(engine::Collider&) { }
    virtual void OnOverlapStay(engine::Collider&) { }
    virtual void OnContactEnter2D(const engine::Collision2D&) { }
    virtual void OnContactExit2D(const engine::Collision2D&) { }
    virtual void OnContactStay2D(const engine::Collision2D&) { }
    virtual void OnOverlapEnter2D(engine::Collider2D&) { }
    virtual void OnOverlapExit2D(engine::Collider2D&) { }
    virtual void OnOverlapStay2D(engine::Collider2D&) { }
    virtual void OnAppFocus(bool /*focusStatus*/) { }
    virtual void OnAppPause(bool /*pauseStatus*/) { }
    virtual void OnAppQuit() { }

    bool _ignoreGlobalTime = false;
    TimeManager::Layer _timeLayer = TimeManager::Layer::Default;

private:
    void Awake() final { OnCreated(); }
    void Start() final { OnFirstFrame(); }
    void OnEnable() final { OnEnabled(); }
    void OnDisable() final { OnDisabled(); }
    void OnDestroy() final { OnDestroyed(); }
    void Update() final { OnFrame(); }
    void FixedUpdate() final { OnFixedStep(); }
    void LateUpdate() final { OnLateFrame(); }
    void OnApplicationFocus(bool hasFocus) final { OnAppFocus(hasFocus); }
    void OnApplicationPause(bool paused) final { OnAppPause(paused); }
    void OnApplicationQuit() final { OnAppQuit(); }
    void OnCollisionEnter(const engine::Collision& collision) final { OnContactEnter(collision); }
    void OnCollisionStay(const engine::Collision& collision) final { OnContactStay(collision); }
    void OnCollisionExit(const engine::Collision& collision) final { OnContactExit(collision); }
    void OnTriggerEnter(engine::Collider& other) final { OnOverlapEnter(other); }
    void OnTriggerStay(engine::Collider& other) final { OnOverlapStay(other); }
    void OnTriggerExit(engine::Collider& other) final { OnOverlapExit(other); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) final { OnContactEnter2D(collision); }
    void OnCollisionStay2D(const engine::Collision2D& collision) final { OnContactStay2D(collision); }
    void OnCollisionExit2D(const engine::Collision2D& collision) final { OnContactExit2D(collision); }
    void OnTriggerEnter2D(engine::Collider2D& other) final { OnOverlapEnter2D(other); }
    void OnTriggerStay2D(engine::Collider2D& other) final { OnOverlapStay2D(other); }
    void OnTriggerExit2D(engine::Collider2D& other) final { OnOverlapExit2D(other); }
};
