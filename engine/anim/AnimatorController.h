#pragma once

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// One test of a transition against a parameter (an index into the controller's parameters).
struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// A way from a state (or from any state) to `destination` (a state index of the same layer). It is
// taken when every condition holds and, with an exit time, once the source state's normalised time has
// reached `exitTime` (for a looping source with an exit time below 1: each time a loop passes it).
struct AnimatorTransition {
    int destination = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // seconds of cross-fade; the source stays the current state until it ends
    float offset = 0;    // normalised time at which the destination starts
    bool canTransitionToSelf = false; // any-state transitions only
};

// A state behaviour as authored: its registered type and its saved fields (JSON text).
struct StateBehaviourData {
    std::string type;
    std::string fields;
};

struct AnimatorState {
    std::string name;     // may hold a sub-machine path: "idle.idle_happy"
    int nameHash = 0;     // of `name`
    int shortNameHash = 0; // of the part after the last '.'
    int fullPathHash = 0; // of "<layer name>.<name>"
    const AnimationClip* clip = nullptr;
    std::string clipSource; // the clip's resource path, or "inline"
    bool clipMissing = false; // a clip was named but could not be read
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
    std::vector<StateBehaviourData> behaviours;
};

struct AnimatorLayer {
    std::string name;
    int defaultState = 0;
    float defaultWeight = 1;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
};

// A state machine asset shared by every Animator that uses it: parameters with their defaults and
// layers of states with transitions. Read from assets/<path>.controller.json (docs/asset-formats.md).
class AnimatorController {
public:
    // Reads a controller from JSON text; null (logged with `source`) when the text is not one.
    // Bad states, transitions and conditions are logged and left out.
    static std::unique_ptr<AnimatorController> Parse(std::string_view text, std::string_view source);

    const std::string& source() const { return _source; }
    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    const std::vector<AnimatorLayer>& layers() const { return _layers; }

    // The index of the parameter with this name hash, or -1.
    int FindParameter(int nameHash) const;
    // The index of the state in `layer` whose full path or name hashes to `hash`, or -1.
    int FindState(int layer, int hash) const;

    // Building in code (tests, tools). States and parameters are found by name when transitions are added.
    int AddParameter(std::string_view name, AnimatorParameterType type);
    AnimatorParameter& Parameter(int index) { return _parameters.at(static_cast<std::size_t>(index)); }
    int AddLayer(std::string_view name, float defaultWeight = 1);
    int AddState(int layer, std::string_view name, const AnimationClip* clip, float speed = 1);
    // Takes ownership of a clip made in code and returns it for AddState.
    const AnimationClip* Own(std::unique_ptr<AnimationClip> clip);
    AnimatorState& State(int layer, int state);
    AnimatorLayer& Layer(int layer) { return _layers.at(static_cast<std::size_t>(layer)); }

private:
    friend class AnimationJson;

    std::string _source;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayer> _layers;
    std::vector<std::unique_ptr<AnimationClip>> _ownedClips;
};

} // namespace engine
