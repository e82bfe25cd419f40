#pragma once

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "engine/anim/Forward.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType;
struct AnimatorState;
struct AnimatorTransition;

// Plays an AnimatorController on its object: per layer one current state (and, while a cross-fade
// runs, a next state), parameters that steer the transitions, clip events handed to the object's
// AnimationEventReceivers and state behaviours told when states are entered and left.
//
// The animation system advances every enabled animator once per frame, after the routines, by the
// scaled frame time (or real time in UnscaledTime mode) times `speed`. Enabling the animator starts
// every layer in its default state with the parameters at their defaults; disabling it forgets both.
// Parameter setters and Play do nothing while the animator is not active and enabled; called by a
// component created just before it on the same object, they start it early.
class Animator final : public Component {
public:
    Animator();
    ~Animator() override;

    void Fields(FieldVisitor& visitor) override;

    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // The controller: set in code, or named by the saved resource path and read when the animator wakes.
    // Only the path is saved, so copies of an animator whose controller was set in code have none.
    const AnimatorController* controller() const { return _controller; }
    void SetController(const AnimatorController* controller);
    void SetControllerPath(std::string path);
    const std::string& controllerPath() const { return _controllerPath; }

    void SetTrigger(std::string_view name);
    void SetTrigger(int nameHash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int nameHash);
    void SetBool(std::string_view name, bool value);
    void SetBool(int nameHash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int nameHash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int nameHash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int nameHash) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int nameHash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int nameHash) const;
    // Whether a trigger is set and not yet used by a transition.
    bool IsTriggerSet(std::string_view name) const;

    // Plays a state at once, cancelling any cross-fade. `name` is the state's name ("idle.idle_happy") or
    // its full path ("Base Layer.idle.idle_happy"); layer -1 searches every layer in order. Without a
    // `normalizedTime` a state that is already current goes on where it is; otherwise it starts there.
    // An unknown state is logged and changes nothing.
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view name, int layer = -1, float normalizedTime = KeepTime);

    int layerCount() const;
    std::string_view GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a cross-fade leads to; invalid when none runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The full-path hash of the state `name` (name or full path) in `layer`, or 0 when it has none.
    int FindStateHash(int layer, std::string_view name) const;
    // Whether the state with this hash names a clip that could not be read.
    bool IsStateClipMissing(int layer, int stateHash) const;

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    // Manual stepping: after StopPlayback the animation system no longer advances the animator, and
    // Advance moves it on by `deltaSeconds` (times `speed`) whenever it is called. StartPlayback
    // returns it to the system.
    void StopPlayback() { _playbackStopped = true; }
    void StartPlayback() { _playbackStopped = false; }
    bool isPlaybackStopped() const { return _playbackStopped; }
    void Advance(float deltaSeconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;

    union ParameterValue {
        float number;
        int integer;
        bool flag;
    };

    struct LayerState {
        int state = -1;
        float time = 0;         // seconds of clip time since the state started (grows over loops)
        bool fromStart = false; // the next advance includes time 0 (events there fire)
        int next = -1;
        float nextTime = 0;
        bool nextFromStart = false;
        float transitionElapsed = 0;
        float transitionDuration = 0;
        float weight = 1;
        // The bound clips of `state` and `next` as last looked up (a cache for Sample).
        int boundState = -1;
        BoundClip* bound = nullptr;
        int boundNext = -1;
        BoundClip* nextBound = nullptr;
    };

    struct StateRuntime {
        StateRuntime();
        ~StateRuntime();
        StateRuntime(StateRuntime&&) noexcept;
        StateRuntime& operator=(StateRuntime&&) noexcept;

        std::unique_ptr<BoundClip> bound;
        bool bindAttempted = false;
        bool behavioursMade = false;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };

    // Tells whether the animator is still running as it was when the guard was made: not destroyed,
    // disabled or rebound by the code it called meanwhile.
    class RunGuard {
    public:
        explicit RunGuard(const Animator& animator);
        bool Holds() const;

    private:
        Ref<Animator> _animator;
        std::uint64_t _generation;
        std::uint64_t _calls;
    };

    void Bind();
    void Run();
    // Starts an animator that is active and enabled but whose OnEnable has not come yet (a component
    // before it on the same object is being created); false while it cannot run.
    bool Ready() const;
    void StartLayers(); // every layer to its default state, parameters to their defaults
    void Forget();
    // The parameter's index, or -1 (logged once per name) when the controller has no such parameter
    // of that type; `name` is for the log and may be empty.
    int ParameterIndex(int nameHash, AnimatorParameterType type, std::string_view name) const;
    ParameterValue* Parameter(int nameHash, AnimatorParameterType type, std::string_view name);
    const ParameterValue* Parameter(int nameHash, AnimatorParameterType type, std::string_view name) const;
    float EffectiveLength(int layer, int state) const;
    float ClipTime(int layer, int state, float time) const;
    bool Behaviours(int layer, int state, bool entering, float time);

    const AnimatorState& StateData(int layer, int state) const;
    StateRuntime& RuntimeOf(int layer, int state);
    BoundClip* Bound(int layer, int state);
    AnimatorStateInfo InfoOf(int layer, int state, float time) const;

    // Each returns false when a callback made this animator stop (disabled, destroyed or rebound).
    bool AdvanceLayer(int layer, float scaledDelta);
    bool FireEvents(int layer, int state, float from, float to, bool includeStart);
    bool TakeTransition(int layer, const AnimatorTransition& transition);
    bool CompleteTransition(int layer);
    const AnimatorTransition* FindTransition(int layer, float from, float to, bool includeStart) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool Sample(int layer);

    std::string _controllerPath;
    float _speed = 1;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;

    const AnimatorController* _controller = nullptr;
    bool _bound = false;
    bool _playbackStopped = false;
    bool _running = false;
    std::uint64_t _generation = 0; // changes whenever the running state is thrown away
    std::vector<ParameterValue> _parameters;
    std::vector<LayerState> _layers;
    std::vector<std::vector<StateRuntime>> _states;
    mutable std::vector<int> _warnedParameters;
    std::vector<int> _warnedEvents;
    int _systemSlot = -1;
};

} // namespace engine
