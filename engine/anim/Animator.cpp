/*
 * Runs the layered state machines of an AnimatorController on one GameObject. Bind sizes the
 * runtime arrays to the controller, and StartLayers fills in defaults and enters the first states.
 * Each Advance then moves the layers' times, fires clip events and takes transitions, and only
 * afterwards samples the clips. Event receivers, behaviours and animated setters may destroy,
 * disable or rebind the animator at those points, so such calls are counted in `callsOut` and
 * checked with a RunGuard. Internal steps that return false mean that the animator must not be
 * touched any further.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/BoundClip.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/JsonFieldReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

namespace {

// Loops a long frame could pass at most; older ones are not worth replaying events for.
constexpr int maxEventCycles = 8;

// Counts calls into code outside the animator (event receivers, state behaviours, hooks reached
// through animated flags and setters), which may destroy, disable or rebind it.
std::uint64_t callsOut = 0;

// The overloads that take a hash have no name to show, so their warnings print the number, as in
// "#1234".
std::string ParameterLabel(int nameHash, std::string_view name)
{
    return name.empty() ? "#" + std::to_string(nameHash) : std::string(name);
}

const char* TypeName(AnimatorParameterType type)
{
    switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

} // namespace

// Defaulted here, where BoundClip and StateMachineBehaviour are included, because destroying what
// a state owns needs the complete types.
Animator::StateRuntime::StateRuntime() = default;
Animator::StateRuntime::~StateRuntime() = default;
Animator::StateRuntime::StateRuntime(StateRuntime&&) noexcept = default;
Animator::StateRuntime& Animator::StateRuntime::operator=(StateRuntime&&) noexcept = default;

Animator::Animator() = default;

Animator::~Animator()
{
    // A negative slot means the animator is not registered. At shutdown the runtime or the system
    // may already be gone, so both are looked up with care instead of through Instance().
    if (_systemSlot >= 0 && Runtime::Exists())
        if (auto* system = Runtime::Current().GetSystem<AnimationSystem>())
            system->Remove(*this);
}

void Animator::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_controller", _controllerPath);
    visitor.Field("_speed", _speed);
    visitor.Field("_updateMode", _updateMode);
}

// The path is resolved at once; an empty one clears the controller, which leaves the animator
// idle.
void Animator::SetControllerPath(std::string path)
{
    _controllerPath = std::move(path);
    SetController(_controllerPath.empty() ? nullptr : AnimationAssets::Controller(_controllerPath));
}

void Animator::SetController(const AnimatorController* controller)
{
    _controller = controller;
    _bound = false;
    // Guards taken before the swap must fail once outside code has run, because their callers
    // still hold layer and state indices of the old controller.
    ++_generation;
    // When not running, clearing `_bound` is enough: Awake or Run binds later.
    if (_running) {
        Bind();
        StartLayers();
    }
}

void Animator::Awake()
{
    if (!_bound)
        Bind();
}

void Animator::OnEnable()
{
    // A component created before this one on the same object may already have started it.
    if (!_running)
        Run();
}

void Animator::Run()
{
    if (!_bound)
        Bind();
    // Set before StartLayers, whose state behaviours may already set parameters or call Play.
    // Ready would otherwise call Run again from inside it, and the guards there would not hold.
    _running = true;
    AnimationSystem::Instance().Add(*this);
    StartLayers();
}

// Lets a sibling component use the animator before its own OnEnable has come: the first query
// starts it, hence the const_cast. While it is disabled this is false, so setters do nothing and
// getters return defaults.
bool Animator::Ready() const
{
    if (!_running && Runtime::Exists() && isActiveAndEnabled())
        const_cast<Animator&>(*this).Run();
    return _running;
}

void Animator::OnDisable()
{
    if (Runtime::Exists())
        if (auto* system = Runtime::Current().GetSystem<AnimationSystem>())
            system->Remove(*this);
    // The guards test this flag, so a walk that was interrupted by the disabling stops. Bindings
    // are kept for the next enable, but StartLayers then puts parameters and states back to their
    // defaults.
    _running = false;
    Forget();
}

void Animator::OnDestroy() { Forget(); }

// Makes the runtime arrays match the controller index for index; the rest of the class relies on
// that without range checks. A controller that was set directly wins over the path. Without a
// controller the arrays stay empty, so checks against `_layers.size()` reject every layer.
void Animator::Bind()
{
    if (!_controller && !_controllerPath.empty())
        _controller = AnimationAssets::Controller(_controllerPath);
    _bound = true;
    _states.clear();
    _layers.clear();
    _parameters.clear();
    if (!_controller)
        return;
    _parameters.resize(_controller->parameters().size());
    _layers.resize(_controller->layers().size());
    _states.resize(_controller->layers().size());
    for (std::size_t i = 0; i < _states.size(); ++i)
        _states[i].resize(_controller->layers()[i].states.size());
}

// Restarts playback from the controller's defaults. It runs on each enable and on a controller
// change while running, so values set earlier do not survive either.
void Animator::StartLayers()
{
    ++_generation;
    if (!_controller)
        return;
    const auto& parameters = _controller->parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        switch (parameters[i].type) {
        case AnimatorParameterType::Float: _parameters[i].number = parameters[i].defaultFloat; break;
        case AnimatorParameterType::Int: _parameters[i].integer = parameters[i].defaultInt; break;
        case AnimatorParameterType::Bool: _parameters[i].flag = parameters[i].defaultBool; break;
        case AnimatorParameterType::Trigger: _parameters[i].flag = false; break;
        }
    }
    const auto& layers = _controller->layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        LayerState& layer = _layers[i];
        layer = LayerState {};
        // The base layer has full weight whatever its data says; GetLayerWeight and Sample treat
        // it the same way.
        layer.weight = i == 0 ? 1.f : layers[i].defaultWeight;
        if (layers[i].states.empty())
            continue;
        layer.state = layers[i].defaultState;
        // A step normally counts only times after its starting point, so an event at time 0 would
        // be missed without this flag.
        layer.fromStart = true;
        if (BoundClip* bound = Bound(static_cast<int>(i), layer.state))
            bound->ResetSprites();
    }
    RunGuard guard(*this);
    // Enter calls wait for a second pass so that a behaviour on layer 0 already finds the other
    // layers in their default states. If one of them stops or restarts the animator, the remaining
    // calls are dropped.
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        if (_layers[i].state >= 0 && !Behaviours(static_cast<int>(i), _layers[i].state, true, 0))
            return;
        if (!guard.Holds())
            return;
    }
}

// Drops playback but keeps bindings and parameters. The new generation also catches an animator
// that was disabled and enabled again within one call: `_running` alone would look unchanged.
void Animator::Forget()
{
    ++_generation;
    for (auto& layer : _layers)
        layer = LayerState {};
}

// Records the generation and the call count as they are now, so a guard has to be made before the
// first outside call it should cover.
Animator::RunGuard::RunGuard(const Animator& animator)
    : _animator(&animator)
    , _generation(animator._generation)
    , _calls(callsOut)
{
}

bool Animator::RunGuard::Holds() const
{
    // Only code outside the animator can destroy, disable or rebind it; without such a call since the
    // guard was made, nothing needs checking.
    if (_calls == callsOut)
        return true;
    // The animator itself may be gone, so the reference is tested before any member is read. The
    // generation then reveals a rebind or restart, and `_running` a disable.
    const Animator* animator = _animator.Get();
    return animator && animator->_generation == _generation && animator->_running;
}

// Gives -1 if the animator is not running, has no controller, or the parameter is unknown or of
// another type. Asking for an int under a bool's name is therefore refused, not converted.
int Animator::ParameterIndex(int nameHash, AnimatorParameterType type, std::string_view name) const
{
    if (!Ready() || !_controller)
        return -1;
    int index = _controller->FindParameter(nameHash);
    if (index >= 0 && _controller->parameters()[static_cast<std::size_t>(index)].type == type)
        return index;
    // One warning per hash, so that a misspelt name used every frame does not flood the log.
    if (std::find(_warnedParameters.begin(), _warnedParameters.end(), nameHash) == _warnedParameters.end()) {
        _warnedParameters.push_back(nameHash);
        if (index < 0)
            Log::Warning("[Animator] '" + gameObject().Name() + "': the controller '" + _controller->source() + "' has no parameter '"
                + ParameterLabel(nameHash, name) + "'");
        else
            Log::Warning("[Animator] '" + gameObject().Name() + "': the parameter '" + ParameterLabel(nameHash, name) + "' is not a "
                + TypeName(type));
    }
    return -1;
}

// The pointer leads into `_parameters` and is good only until the next Bind, so use it at once and
// do not store it.
Animator::ParameterValue* Animator::Parameter(int nameHash, AnimatorParameterType type, std::string_view name)
{
    int index = ParameterIndex(nameHash, type, name);
    return index < 0 ? nullptr : &_parameters[static_cast<std::size_t>(index)];
}

const Animator::ParameterValue* Animator::Parameter(int nameHash, AnimatorParameterType type, std::string_view name) const
{
    int index = ParameterIndex(nameHash, type, name);
    return index < 0 ? nullptr : &_parameters[static_cast<std::size_t>(index)];
}

// The flag stays raised until a transition that tests it is taken, ResetTrigger lowers it, or the
// layers are started again.
void Animator::SetTrigger(std::string_view name)
{
    if (auto* value = Parameter(AnimatorHash(name), AnimatorParameterType::Trigger, name))
        value->flag = true;
}
void Animator::SetTrigger(int nameHash)
{
    if (auto* value = Parameter(nameHash, AnimatorParameterType::Trigger, {}))
        value->flag = true;
}
void Animator::ResetTrigger(std::string_view name)
{
    if (auto* value = Parameter(AnimatorHash(name), AnimatorParameterType::Trigger, name))
        value->flag = false;
}
void Animator::ResetTrigger(int nameHash)
{
    if (auto* value = Parameter(nameHash, AnimatorParameterType::Trigger, {}))
        value->flag = false;
}
bool Animator::IsTriggerSet(std::string_view name) const
{
    const auto* value = Parameter(AnimatorHash(name), AnimatorParameterType::Trigger, name);
    return value && value->flag;
}
void Animator::SetBool(std::string_view name, bool value)
{
    if (auto* stored = Parameter(AnimatorHash(name), AnimatorParameterType::Bool, name))
        stored->flag = value;
}
void Animator::SetBool(int nameHash, bool value)
{
    if (auto* stored = Parameter(nameHash, AnimatorParameterType::Bool, {}))
        stored->flag = value;
}
// A parameter that cannot be read looks like one that is off; the integer and float getters return
// 0 in the same case.
bool Animator::GetBool(std::string_view name) const
{
    const auto* value = Parameter(AnimatorHash(name), AnimatorParameterType::Bool, name);
    return value && value->flag;
}
bool Animator::GetBool(int nameHash) const
{
    const auto* value = Parameter(nameHash, AnimatorParameterType::Bool, {});
    return value && value->flag;
}
void Animator::SetInteger(std::string_view name, int value)
{
    if (auto* stored = Parameter(AnimatorHash(name), AnimatorParameterType::Int, name))
        stored->integer = value;
}
void Animator::SetInteger(int nameHash, int value)
{
    if (auto* stored = Parameter(nameHash, AnimatorParameterType::Int, {}))
        stored->integer = value;
}
int Animator::GetInteger(std::string_view name) const
{
    const auto* value = Parameter(AnimatorHash(name), AnimatorParameterType::Int, name);
    return value ? value->integer : 0;
}
int Animator::GetInteger(int nameHash) const
{
    const auto* value = Parameter(nameHash, AnimatorParameterType::Int, {});
    return value ? value->integer : 0;
}
void Animator::SetFloat(std::string_view name, float value)
{
    if (auto* stored = Parameter(AnimatorHash(name), AnimatorParameterType::Float, name))
        stored->number = value;
}
void Animator::SetFloat(int nameHash, float value)
{
    if (auto* stored = Parameter(nameHash, AnimatorParameterType::Float, {}))
        stored->number = value;
}
float Animator::GetFloat(std::string_view name) const
{
    const auto* value = Parameter(AnimatorHash(name), AnimatorParameterType::Float, name);
    return value ? value->number : 0.f;
}
float Animator::GetFloat(int nameHash) const
{
    const auto* value = Parameter(nameHash, AnimatorParameterType::Float, {});
    return value ? value->number : 0.f;
}

// Counts the layers of the controller, which can differ from `_layers.size()` after a controller
// change until Bind has run.
int Animator::layerCount() const { return _controller ? static_cast<int>(_controller->layers().size()) : 0; }

std::string_view Animator::GetLayerName(int layer) const
{
    if (layer < 0 || layer >= layerCount())
        return {};
    return _controller->layers()[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const
{
    for (int i = 0; i < layerCount(); ++i)
        if (GetLayerName(i) == name)
            return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(_layers.size()))
        return 0;
    return layer == 0 ? 1.f : _layers[static_cast<std::size_t>(layer)].weight;
}

// Layer 0 and layers out of range are ignored without a warning. The weight lasts until the next
// StartLayers, which restores the controller's default.
void Animator::SetLayerWeight(int layer, float weight)
{
    if (layer > 0 && layer < static_cast<int>(_layers.size()))
        _layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.f, 1.f);
}

// Unchecked: the caller must have a controller, a layer within range and a state that is not
// negative.
const AnimatorState& Animator::StateData(int layer, int state) const
{
    return _controller->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

Animator::StateRuntime& Animator::RuntimeOf(int layer, int state)
{
    return _states[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)];
}

// Binds a state's clip to the object on first use and keeps it until the next Bind. The separate
// `bindAttempted` flag marks states without a clip as done too; for them the result stays null.
BoundClip* Animator::Bound(int layer, int state)
{
    StateRuntime& runtime = RuntimeOf(layer, state);
    if (!runtime.bindAttempted) {
        runtime.bindAttempted = true;
        if (const AnimationClip* clip = StateData(layer, state).clip)
            runtime.bound = std::make_unique<BoundClip>(*clip, gameObject(), gameObject().Name());
    }
    return runtime.bound.get();
}

float Animator::EffectiveLength(int layer, int state) const
{
    const AnimationClip* clip = StateData(layer, state).clip;
    // A state without a clip (or with an empty one) lasts a second, so exit times still mean something.
    return clip && clip->length() > 0 ? clip->length() : 1.f;
}

// Turns the running time of a state, which grows past the clip's end, into a position inside the
// clip. In a looping clip of 2 s, 5 becomes 5 - 2 * 2 = 1, and -0.5 becomes -0.5 + 2 = 1.5, so
// backward play wraps as well. Without looping, the time stops at either end.
float Animator::ClipTime(int layer, int state, float time) const
{
    const AnimatorState& data = StateData(layer, state);
    float length = data.clip ? data.clip->length() : 0.f;
    // Also keeps the division below from dividing by zero.
    if (length <= 0)
        return 0;
    if (data.loop) {
        float wrapped = time - length * std::floor(time / length);
        // Rounding in the subtraction can land slightly outside the clip.
        return std::clamp(wrapped, 0.f, length);
    }
    return std::clamp(time, 0.f, length);
}

// The normalized time is not wrapped: a 2 s loop at time 5 reports 2.5, two full loops and a half.
// A state without a clip reports length 0, yet its normalized time is still based on the one
// second from EffectiveLength.
AnimatorStateInfo Animator::InfoOf(int layer, int state, float time) const
{
    AnimatorStateInfo info;
    if (!_controller || state < 0)
        return info;
    const AnimatorState& data = StateData(layer, state);
    info.fullPathHash = data.fullPathHash;
    info.nameHash = data.nameHash;
    info.shortNameHash = data.shortNameHash;
    info.normalizedTime = time / EffectiveLength(layer, state);
    info.length = data.clip ? data.clip->length() : 0.f;
    info.speed = data.speed;
    info.loop = data.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (!Ready() || layer < 0 || layer >= static_cast<int>(_layers.size()))
        return {};
    const LayerState& state = _layers[static_cast<std::size_t>(layer)];
    return InfoOf(layer, state.state, state.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const
{
    if (!Ready() || layer < 0 || layer >= static_cast<int>(_layers.size()))
        return {};
    const LayerState& state = _layers[static_cast<std::size_t>(layer)];
    // Outside a cross-fade `next` is negative, and InfoOf answers with an empty info.
    return InfoOf(layer, state.next, state.nextTime);
}

// Reads `_running` and not Ready, since asking this need not start the animator: one that has not
// started has no cross-fade.
bool Animator::IsInTransition(int layer) const
{
    return _running && layer >= 0 && layer < static_cast<int>(_layers.size()) && _layers[static_cast<std::size_t>(layer)].next >= 0;
}

// Needs only the controller, so it also works while the animator is disabled. A result of 0 means
// that no such state exists.
int Animator::FindStateHash(int layer, std::string_view name) const
{
    if (!_controller)
        return 0;
    int state = _controller->FindState(layer, AnimatorHash(name));
    return state < 0 ? 0 : StateData(layer, state).fullPathHash;
}

bool Animator::IsStateClipMissing(int layer, int stateHash) const
{
    if (!_controller)
        return false;
    int state = _controller->FindState(layer, stateHash);
    return state >= 0 && StateData(layer, state).clipMissing;
}

// Switches to a state at once, without a cross-fade. A negative layer means the first layer that
// has the state. The time is a fraction of the state's length, so 0.5 in a 2 s state starts at 1
// s; KeepTime starts a new state at 0 but leaves one that is already playing alone.
void Animator::Play(std::string_view name, int layer, float normalizedTime)
{
    if (!Ready() || !_controller)
        return;
    int hash = AnimatorHash(name);
    int state = -1;
    if (layer >= 0) {
        state = _controller->FindState(layer, hash);
    } else {
        // The loop stops as soon as a state is found, which leaves `layer` at the layer that has
        // it.
        for (int i = 0; i < layerCount() && state < 0; ++i) {
            state = _controller->FindState(i, hash);
            layer = i;
        }
    }
    if (state < 0 || layer >= static_cast<int>(_layers.size())) {
        Log::Warning("[Animator] '" + gameObject().Name() + "': the state '" + std::string(name)
            + "' could not be found in the controller '" + _controller->source() + "'");
        return;
    }

    RunGuard guard(*this);
    LayerState& current = _layers[static_cast<std::size_t>(layer)];
    // Makes it harmless to call Play with the same name every frame; the state would otherwise
    // restart each time.
    if (current.state == state && current.next < 0 && normalizedTime == KeepTime)
        return;
    float time = normalizedTime == KeepTime ? 0.f : normalizedTime * EffectiveLength(layer, state);

    if (current.next >= 0) {
        int next = current.next;
        float nextTime = current.nextTime;
        // The fade is ended before any exit call, so a behaviour that asks already sees the layer
        // out of transition.
        current.next = -1;
        if (next == state && normalizedTime == KeepTime) {
            // Jump to the end of the cross-fade already under way.
            int previous = current.state;
            float previousTime = current.time;
            // The target was entered when the fade began and its time has been running since. It
            // carries on from there, and only the state left behind gets a call.
            current.state = state;
            current.time = nextTime;
            Behaviours(layer, previous, false, previousTime);
            return;
        }
        // The abandoned fade target had its enter call when the fade began, so it is owed an exit.
        if (next != state && !Behaviours(layer, next, false, nextTime))
            return;
        if (!guard.Holds())
            return;
    }

    LayerState& target = _layers[static_cast<std::size_t>(layer)];
    // Read afresh, because the exit call above may itself have played another state on this layer.
    int previous = target.state;
    float previousTime = target.time;
    target.state = state;
    target.time = time;
    target.fromStart = true;
    if (BoundClip* bound = Bound(layer, state))
        bound->ResetSprites();
    // Replaying the current state only moves its time; its behaviours see neither an exit nor an
    // enter.
    if (previous == state)
        return;
    if (previous >= 0 && !Behaviours(layer, previous, false, previousTime))
        return;
    if (guard.Holds())
        Behaviours(layer, state, true, time);
}

// One step of the whole animator, in two passes. All layers move before the first is sampled, so
// an event on layer 1 that plays a state on layer 0 still shows in the same frame.
void Animator::Advance(float deltaSeconds)
{
    if (!Ready() || !_controller)
        return;
    RunGuard guard(*this);
    float scaled = deltaSeconds * _speed;
    const int layers = static_cast<int>(_layers.size());
    for (int layer = 0; layer < layers; ++layer)
        if (!AdvanceLayer(layer, scaled) || !guard.Holds())
            return;
    for (int layer = 0; layer < layers; ++layer)
        if (!Sample(layer) || !guard.Holds())
            return;
}

// Moves one layer by one step: first the current state with its events, then either the running
// cross-fade or the search for a transition. True only means that the animator may go on, not that
// anything changed.
bool Animator::AdvanceLayer(int layer, float scaledDelta)
{
    RunGuard guard(*this);
    auto& states = _layers;
    const std::size_t index = static_cast<std::size_t>(layer);
    int state = states[index].state;
    if (state < 0)
        return true;

    float from = states[index].time;
    // Speeds multiply: a frame of 0.1 s at animator speed 2 and state speed 0.5 moves the state by
    // 0.1 s. A negative product plays backwards.
    float to = from + scaledDelta * StateData(layer, state).speed;
    bool includeStart = states[index].fromStart;
    // Stored before the events fire, so that a handler reads the new time and a Play made by it is
    // not overwritten afterwards.
    states[index].time = to;
    states[index].fromStart = false;
    if (!FireEvents(layer, state, from, to, includeStart) || !guard.Holds())
        return false;
    if (states[index].state != state)
        return true; // an event played another state

    if (int next = states[index].next; next >= 0) {
        float nextFrom = states[index].nextTime;
        float nextTo = nextFrom + scaledDelta * StateData(layer, next).speed;
        bool nextIncludeStart = states[index].nextFromStart;
        states[index].nextTime = nextTo;
        states[index].nextFromStart = false;
        if (!FireEvents(layer, next, nextFrom, nextTo, nextIncludeStart) || !guard.Holds())
            return false;
        // An event ended this fade or began another one, so this step must not count towards it.
        if (states[index].next != next)
            return true;
        // The fade follows the animator's speed but not the states' speeds: at speed 2, a fade of
        // 0.5 s takes 0.25 s. The absolute value lets it finish during backward play too.
        states[index].transitionElapsed += std::abs(scaledDelta);
        if (states[index].transitionElapsed >= states[index].transitionDuration)
            return CompleteTransition(layer);
        // Transitions are not searched while a fade is running. A trigger raised meanwhile stays
        // raised and can be used once the fade is over.
        return true;
    }

    if (const AnimatorTransition* transition = FindTransition(layer, from, to, includeStart))
        return TakeTransition(layer, *transition);
    return true;
}

// Calls the receivers for the events passed between `from` and `to`. These are unwrapped state
// times, so a single step may cover several loops.
bool Animator::FireEvents(int layer, int state, float from, float to, bool includeStart)
{
    const AnimatorState& data = StateData(layer, state);
    const AnimationClip* clip = data.clip;
    // Events fire while playing forwards only.
    if (!clip || clip->events().empty() || to < from || (to == from && !includeStart))
        return true;

    // The start is left out and the end counted, so that an event on the border of two steps fires
    // once: at 0.5 it belongs to the step 0 to 0.5, not to 0.5 to 1. `includeStart` closes the
    // interval for the first step of a state.
    auto due = [&](float at) { return (includeStart ? at >= from : at > from) && at <= to; };
    std::vector<const AnimationEvent*> firing;
    const float length = clip->length();
    if (data.loop && length > 0) {
        // With a length of 2, a step from 1.5 to 4.5 covers cycles 0 to 2. An event at 0.5 then
        // falls at 0.5, 2.5 and 4.5, and fires for the last two.
        long first = static_cast<long>(std::floor(from / length));
        long last = static_cast<long>(std::floor(to / length));
        // A jump from cycle 0 to cycle 20 looks at cycles 12 to 20 only.
        first = std::max(first, last - maxEventCycles);
        for (long cycle = first; cycle <= last; ++cycle)
            for (const auto& event : clip->events())
                if (due(static_cast<float>(cycle) * length + event.time))
                    firing.push_back(&event);
    } else {
        for (const auto& event : clip->events())
            if (due(event.time))
                firing.push_back(&event);
    }
    if (firing.empty())
        return true;

    RunGuard guard(*this);
    Ref<GameObject> object(gameObject());
    // The list was settled before the first handler ran, so a handler that plays another state
    // does not cancel the later events of this step.
    for (const AnimationEvent* event : firing) {
        bool handled = false;
        // Both the object and the component count are checked again on each round, since a handler
        // may destroy the object or change its components.
        for (std::size_t i = 0; object && i < object->Components().size(); ++i) {
            auto* receiver = dynamic_cast<AnimationEventReceiver*>(object->Components()[i].get());
            if (!receiver)
                continue;
            // Counted before the call, so the guard does its full check even if the handler
            // throws.
            ++callsOut;
            try {
                // The call stands on the left of the `||`; the other way round, the first receiver
                // to handle the event would keep it from the rest.
                handled = receiver->OnAnimationEvent(*event) || handled;
            } catch (const std::exception& exception) {
                Log::Error("[Animator] '" + object->Name() + "': the handler of the animation event '" + event->functionName
                    + "' threw: " + exception.what());
                // A handler that threw did exist, so the warning about a missing receiver would
                // mislead.
                handled = true;
            }
        }
        // Must come before `_warnedEvents` and gameObject() are used, because the animator may no
        // longer exist.
        if (!guard.Holds())
            return false;
        int hash = AnimatorHash(event->functionName);
        if (!handled && std::find(_warnedEvents.begin(), _warnedEvents.end(), hash) == _warnedEvents.end()) {
            _warnedEvents.push_back(hash);
            Log::Warning("[Animator] '" + gameObject().Name() + "': no receiver handles the animation event '" + event->functionName
                + "' of the clip '" + clip->name() + "'");
        }
    }
    return true;
}

// All conditions must hold, and an empty list holds, which lets a transition depend on its exit
// time alone. Triggers are only read here; TakeTransition lowers them.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    for (const auto& condition : transition.conditions) {
        const ParameterValue& value = _parameters[static_cast<std::size_t>(condition.parameter)];
        auto type = _controller->parameters()[static_cast<std::size_t>(condition.parameter)].type;
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If: holds = value.flag; break;
        case AnimatorConditionMode::IfNot: holds = !value.flag; break;
        case AnimatorConditionMode::Greater:
            holds = type == AnimatorParameterType::Int ? static_cast<float>(value.integer) > condition.threshold
                                                       : value.number > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = type == AnimatorParameterType::Int ? static_cast<float>(value.integer) < condition.threshold
                                                       : value.number < condition.threshold;
            break;
        // The threshold is a float, so it is rounded rather than cut off: 2.9999 compares as 3.
        case AnimatorConditionMode::Equals: holds = value.integer == static_cast<int>(std::lround(condition.threshold)); break;
        case AnimatorConditionMode::NotEqual: holds = value.integer != static_cast<int>(std::lround(condition.threshold)); break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Returns the first usable transition, so the order in the controller is the priority, and those
// from any state come before the state's own. Null means that the state goes on.
const AnimatorTransition* Animator::FindTransition(int layer, float from, float to, bool includeStart) const
{
    const int state = _layers[static_cast<std::size_t>(layer)].state;
    const AnimatorState& data = StateData(layer, state);
    const float length = EffectiveLength(layer, state);
    const float before = from / length;
    const float now = to / length;

    auto exitTimeReached = [&](const AnimatorTransition& transition) {
        if (!transition.hasExitTime)
            return true;
        float exit = transition.exitTime;
        // In a loop, an exit time below 1 comes round again each cycle and counts only in the step
        // that passes it. With exit 0.75 and a step from 1.7 to 1.8, k is ceil(0.95) = 1 and the
        // target 1.75 is passed.
        if (data.loop && exit < 1) {
            // Passed in this step by some loop: exit + k for a whole k.
            float k = std::max(0.f, std::ceil(before - exit));
            // A target right at the start of the step belonged to the step before. From 1.75, k
            // goes from 1 to 2 and the next chance is 2.75.
            if (!includeStart && exit + k <= before)
                k += 1;
            float target = exit + k;
            return (includeStart ? before <= target : before < target) && target <= now;
        }
        // Otherwise the exit time is a plain threshold on the unwrapped time: 2.5 on a loop means
        // after two and a half rounds. Once reached it stays reached, so conditions may come true
        // later.
        return now >= exit;
    };
    auto usable = [&](const AnimatorTransition& transition, bool anyState) {
        // Without this check, an any-state transition whose condition stays true would start its
        // own destination over and over.
        if (anyState && transition.destination == state && !transition.canTransitionToSelf)
            return false;
        return exitTimeReached(transition) && ConditionsHold(transition);
    };

    const auto& anyState = _controller->layers()[static_cast<std::size_t>(layer)].anyStateTransitions;
    if (anyState.empty() && data.transitions.empty())
        return nullptr;
    for (const auto& transition : anyState)
        if (usable(transition, true))
            return &transition;
    for (const auto& transition : data.transitions)
        if (usable(transition, false))
            return &transition;
    return nullptr;
}

bool Animator::TakeTransition(int layer, const AnimatorTransition& transition)
{
    // Triggers are used up before any behaviour runs, so one raised by an enter or exit call
    // survives for the next transition.
    for (const auto& condition : transition.conditions)
        if (_controller->parameters()[static_cast<std::size_t>(condition.parameter)].type == AnimatorParameterType::Trigger)
            _parameters[static_cast<std::size_t>(condition.parameter)].flag = false;

    const std::size_t index = static_cast<std::size_t>(layer);
    const int destination = transition.destination;
    // The offset is a fraction of the destination's length: 0.25 of a 2 s state starts it at 0.5
    // s.
    const float start = transition.offset * EffectiveLength(layer, destination);
    if (BoundClip* bound = Bound(layer, destination))
        bound->ResetSprites();

    RunGuard guard(*this);
    // Without a duration the switch is immediate: the layer already shows the new state when the
    // old one gets its exit call, and the enter call follows.
    if (transition.duration <= 0) {
        int previous = _layers[index].state;
        float previousTime = _layers[index].time;
        _layers[index].state = destination;
        _layers[index].time = start;
        _layers[index].fromStart = true;
        if (!Behaviours(layer, previous, false, previousTime) || !guard.Holds())
            return false;
        return Behaviours(layer, destination, true, start);
    }
    // During a fade the old state stays current and keeps advancing. The destination gets its
    // enter call now, while the old state's exit waits for CompleteTransition.
    _layers[index].next = destination;
    _layers[index].nextTime = start;
    _layers[index].nextFromStart = true;
    _layers[index].transitionElapsed = 0;
    _layers[index].transitionDuration = transition.duration;
    return Behaviours(layer, destination, true, start);
}

// Makes the fade target the current state with the time it has reached, so its clip continues
// without a jump. The old state and time are saved first, because the exit call reports them.
bool Animator::CompleteTransition(int layer)
{
    LayerState& state = _layers[static_cast<std::size_t>(layer)];
    int previous = state.state;
    float previousTime = state.time;
    state.state = state.next;
    state.time = state.nextTime;
    state.fromStart = state.nextFromStart;
    state.next = -1;
    state.transitionElapsed = 0;
    state.transitionDuration = 0;
    return Behaviours(layer, previous, false, previousTime);
}

// Creates the behaviours of a state on its first enter or exit and keeps them until the next Bind,
// so their fields persist between visits. `time` is passed in because on exit the layer may
// already hold the time of another state.
bool Animator::Behaviours(int layer, int state, bool entering, float time)
{
    if (state < 0)
        return true;
    StateRuntime& runtime = RuntimeOf(layer, state);
    const AnimatorState& data = StateData(layer, state);
    if (!runtime.behavioursMade) {
        // Set before the loop, so that an unknown type is reported once and not on each visit.
        runtime.behavioursMade = true;
        for (const auto& saved : data.behaviours) {
            auto behaviour = StateBehaviourRegistry::Create(saved.type);
            if (!behaviour) {
                Log::Warning("[Animator] '" + gameObject().Name() + "': the state '" + data.name + "' has a behaviour of the unknown type '"
                    + saved.type + "'");
                continue;
            }
            // Parsing without exceptions yields a discarded value for bad text; it is not an
            // object, so the behaviour keeps its default fields.
            auto fields = nlohmann::json::parse(saved.fields, nullptr, false);
            if (fields.is_object()) {
                JsonFieldReader reader(fields, _controller->source(), saved.type + " of the state " + data.name);
                behaviour->Fields(reader);
            }
            runtime.behaviours.push_back(std::move(behaviour));
        }
    }
    if (runtime.behaviours.empty())
        return true;

    RunGuard guard(*this);
    AnimatorStateInfo info = InfoOf(layer, state, time);
    // Behaviours may play states or rebind; walk a copy of the list of pointers.
    std::vector<StateMachineBehaviour*> behaviours;
    for (const auto& behaviour : runtime.behaviours)
        behaviours.push_back(behaviour.get());
    for (StateMachineBehaviour* behaviour : behaviours) {
        ++callsOut;
        try {
            if (entering)
                behaviour->OnStateEnter(*this, info, layer);
            else
                behaviour->OnStateExit(*this, info, layer);
        } catch (const std::exception& exception) {
            Log::Error("[Animator] '" + gameObject().Name() + "': a behaviour of the state '" + data.name + "' threw: " + exception.what());
        }
        // The copied pointers are good only while the state still owns its behaviours. A rebind
        // frees them, so the walk must end here.
        if (!guard.Holds())
            return false;
    }
    return true;
}

// Applies the pose of one layer at the times set by AdvanceLayer. It changes no playback time, and
// a layer with no weight is skipped.
bool Animator::Sample(int layer)
{
    LayerState& state = _layers[static_cast<std::size_t>(layer)];
    if (state.state < 0)
        return true;
    float weight = layer == 0 ? 1.f : state.weight;
    if (weight <= 0)
        return true;
    // The bound clip is looked up only when the state has changed. The cached pointers lead into
    // `_states`, so Bind clears `_layers` along with it.
    if (state.boundState != state.state) {
        state.boundState = state.state;
        state.bound = Bound(layer, state.state);
    }
    if (state.next >= 0 && state.boundNext != state.next) {
        state.boundNext = state.next;
        state.nextBound = Bound(layer, state.next);
    }
    // Copies: the clips may call out, and what they call may play states.
    const int current = state.state;
    const float time = state.time;
    const int next = state.next;
    const float nextTime = state.nextTime;
    BoundClip* bound = state.bound;
    BoundClip* nextBound = next >= 0 ? state.nextBound : nullptr;
    float blend = 0;
    // Share of the next state: 0.1 s into a fade of 0.4 s gives 0.25.
    if (next >= 0)
        blend = state.transitionDuration > 0 ? std::clamp(state.transitionElapsed / state.transitionDuration, 0.f, 1.f) : 1.f;

    RunGuard guard(*this);
    if (bound) {
        // Added before Apply, so that the guard below checks in full when the clip reports calls
        // to outside code.
        callsOut += bound->CallsOut();
        // The last argument is true for just one side of a fade: the current clip below a blend of
        // 0.5, the next clip from 0.5 on.
        bound->Apply(ClipTime(layer, current, time), weight, next < 0 || blend < 0.5f);
        if (!guard.Holds())
            return false;
    }
    if (nextBound) {
        callsOut += nextBound->CallsOut();
        // The current clip went first with the whole layer weight; the next one follows with its
        // share only, so a weight of 0.5 and a blend of 0.5 give 0.25.
        nextBound->Apply(ClipTime(layer, next, nextTime), weight * blend, blend >= 0.5f);
    }
    return guard.Holds();
}

} // namespace engine
