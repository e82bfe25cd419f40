/*
 * Builds clips, controllers and timelines from parsed JSON and keeps what is usable: a bad entry
 * is reported as a warning and then left out or given a fallback, so the three asset readers still
 * return an object. Typed getters feed small readers for curves, sprites and events, which add to
 * a clip. Controllers and timelines reach their clips through one reference reader, which either
 * asks the asset cache or builds an inline clip that the asset owns. In a controller, the
 * parameters and a layer's states are read before the transitions that look them up.
 */
#include "engine/anim/AnimationJson.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonField.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace engine {

namespace {

using Json = nlohmann::json;

void Bad(std::string_view source, const std::string& what) { Log::Warning("[Animation] " + std::string(source) + ": " + what); }

// Every member is read through the one asset field reader: a value that does not fit its type falls
// back with a warning naming what it should be, an absent or null one quietly.
template<typename T> T Get(const Json& json, const char* key, T fallback, std::string_view source, const char* expected)
{
    return JsonField<T>(json, key, std::move(fallback), [&](std::string_view, const Json& value) {
        // bool counts as arithmetic in C++, so it is taken out here; otherwise a number given for
        // a flag would be reported as out of range instead of "should be true or false".
        constexpr bool number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
        Bad(source, std::string("'") + key + "' should be " + (number && value.is_number() ? "a number within range" : expected));
    });
}

std::string GetString(const Json& json, const char* key, std::string fallback, std::string_view source)
{
    return Get<std::string>(json, key, std::move(fallback), source, "a string");
}

float GetFloat(const Json& json, const char* key, float fallback, std::string_view source)
{
    return Get<float>(json, key, fallback, source, "a number");
}

double GetDouble(const Json& json, const char* key, double fallback, std::string_view source)
{
    return Get<double>(json, key, fallback, source, "a number");
}

int GetInt(const Json& json, const char* key, int fallback, std::string_view source)
{
    return Get<int>(json, key, fallback, source, "a number");
}

bool GetBool(const Json& json, const char* key, bool fallback, std::string_view source)
{
    return Get<bool>(json, key, fallback, source, "true or false");
}

// Answers null for an absent, null or wrongly typed member, and only the last of these is
// reported. The pointer refers into the JSON document, so it must not be used after the document
// is gone.
const Json* GetArray(const Json& json, const char* key, std::string_view source)
{
    auto found = json.find(key);
    if (found == json.end() || found->is_null())
        return nullptr;
    if (!found->is_array()) {
        Bad(source, std::string("'") + key + "' should be a list");
        return nullptr;
    }
    return &*found;
}

enum class Interpolation { Linear, Constant, Smooth };

// Reads keys and fills in the tangents the file leaves out, as the curve's interpolation says.
bool ReadKeys(const Json& keys, Interpolation interpolation, std::string_view where, AnimationCurve& curve)
{
    // NaN marks a tangent the file did not give. JSON has no way to write NaN, so the mark cannot
    // clash with an authored value, and an authored 0 is kept as a real flat tangent.
    constexpr float missing = std::numeric_limits<float>::quiet_NaN();
    std::vector<Keyframe> read;
    for (const auto& key : keys) {
        Keyframe frame { 0, 0, missing, missing };
        if (key.is_array() && (key.size() == 2 || key.size() == 4)) {
            std::optional<float> parts[4];
            for (std::size_t i = 0; i < key.size(); ++i)
                parts[i] = JsonNumber<float>(key[i]);
            // The parts are checked together before any is dereferenced, so one unusable number
            // drops the whole list key. In the object form below, a value of the wrong type falls
            // back instead and the key stays.
            if (!std::all_of(parts, parts + key.size(), [](const std::optional<float>& part) { return part.has_value(); })) {
                Bad(where, "a key should hold numbers: " + key.dump());
                continue;
            }
            frame.time = *parts[0];
            frame.value = *parts[1];
            // The two-number form leaves both tangents at NaN for the fill-in pass below.
            if (key.size() == 4) {
                frame.inTangent = *parts[2];
                frame.outTangent = *parts[3];
            }
        } else if (key.is_object() && key.contains("time") && key.contains("value")) {
            frame.time = GetFloat(key, "time", 0, where);
            frame.value = GetFloat(key, "value", 0, where);
            frame.inTangent = GetFloat(key, "inTangent", missing, where);
            frame.outTangent = GetFloat(key, "outTangent", missing, where);
        } else {
            Bad(where, "a key should be [time, value], [time, value, in, out] or an object: " + key.dump());
            continue;
        }
        read.push_back(frame);
    }
    // Also reached when the list had entries but none of them could be read. Returning false makes
    // the caller drop the curve, so an empty curve, which would evaluate to 0, is never added to
    // the clip.
    if (read.empty()) {
        Bad(where, "a curve has no keys");
        return false;
    }
    // The slopes below use the neighbours by index, so the order must be final first. Keys with
    // equal times keep their order from the file.
    std::stable_sort(read.begin(), read.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });

    // Value change per second between two keys: (1, 10) to (3, 20) gives 5. Keys that share a time
    // give 0, which avoids dividing by zero.
    auto slope = [&](std::size_t a, std::size_t b) {
        float span = read[b].time - read[a].time;
        return span > 0 ? (read[b].value - read[a].value) / span : 0.f;
    };
    const std::size_t count = read.size();
    for (std::size_t i = 0; i < count; ++i) {
        float in = 0;
        float out = 0;
        switch (interpolation) {
        // Infinite tangents make AnimationCurve::Evaluate hold the earlier value until the next
        // key.
        case Interpolation::Constant: in = out = std::numeric_limits<float>::infinity(); break;
        case Interpolation::Linear:
            in = i > 0 ? slope(i - 1, i) : 0.f;
            // With keys (0, 0), (1, 10) and (3, 10), the middle key gets 10 going in and 0 going
            // out, so both segments are straight with a corner between them. The outer sides of
            // the first and last key have no neighbour and get 0.
            out = i + 1 < count ? slope(i, i + 1) : 0.f;
            break;
        case Interpolation::Smooth: {
            // Averages the slopes on both sides: for the keys (0, 0), (1, 10) and (3, 10) the
            // middle tangent is (10 + 0) / 2 = 5 on both sides, so there is no corner. An end key
            // uses its one neighbouring slope for both, and a lone key gets 0.
            float before = i > 0 ? slope(i - 1, i) : (i + 1 < count ? slope(i, i + 1) : 0.f);
            float after = i + 1 < count ? slope(i, i + 1) : before;
            in = out = (before + after) * 0.5f;
            break;
        }
        }
        // Each side is filled in on its own, so an authored tangent wins over the interpolation
        // mode even when the other side of the same key is derived.
        if (std::isnan(read[i].inTangent))
            read[i].inTangent = in;
        if (std::isnan(read[i].outTangent))
            read[i].outTangent = out;
    }
    curve.SetKeys(std::move(read));
    return true;
}

void ReadCurves(const Json& json, AnimationClip& clip, std::string_view source)
{
    const Json* curves = GetArray(json, "curves", source);
    if (!curves)
        return;
    for (const auto& entry : *curves) {
        if (!entry.is_object()) {
            Bad(source, "a curve should be an object");
            continue;
        }
        std::string property = GetString(entry, "property", "", source);
        if (property.empty()) {
            Bad(source, "a curve has no 'property'");
            continue;
        }
        std::string path = GetString(entry, "path", "", source);
        std::string component = GetString(entry, "component", "", source);
        // Flags count as on above 0.5. With linear keys 0 at 0 s and 1 at 1 s, the flag would turn
        // on just after 0.5 s; held values make it change at the key itself. A file can still ask
        // for another mode.
        bool flag = property == "active" || property == "enabled";
        std::string mode = GetString(entry, "interpolation", flag ? "constant" : "linear", source);
        Interpolation interpolation = Interpolation::Linear;
        if (mode == "constant")
            interpolation = Interpolation::Constant;
        else if (mode == "smooth")
            interpolation = Interpolation::Smooth;
        else if (mode != "linear")
            Bad(source, "unknown interpolation '" + mode + "' (linear is used)");
        const Json* keys = GetArray(entry, "keys", source);
        AnimationCurve curve;
        // Names the source, object and property, so that a warning about a single key can be
        // traced to its curve.
        std::string where = std::string(source) + " '" + path + "' " + property;
        // An absent key list skips the curve quietly, while a list without a usable key has
        // already been reported by ReadKeys.
        if (!keys || !ReadKeys(*keys, interpolation, where, curve))
            continue;
        clip.AddCurve(path, component, property, std::move(curve));
    }
}

void ReadSprites(const Json& json, AnimationClip& clip, std::string_view source)
{
    const Json* sprites = GetArray(json, "sprites", source);
    if (!sprites)
        return;
    for (const auto& entry : *sprites) {
        if (!entry.is_object()) {
            Bad(source, "a sprite curve should be an object");
            continue;
        }
        SpriteCurve curve;
        curve.path = GetString(entry, "path", "", source);
        curve.component = GetString(entry, "component", "", source);
        std::string sheet = GetString(entry, "sheet", "", source);
        const Json* keys = GetArray(entry, "keys", source);
        if (!keys)
            continue;
        for (const auto& key : *keys) {
            // Starts from the sheet of the whole curve, so [time, frame] keys need not repeat it;
            // the three-part form and the object form can replace it for one key.
            SpriteKey sprite { 0, sheet, "" };
            // The array and emptiness tests come first because key[0] is only valid on a list with
            // at least one element. An unusable time leaves this empty, so both list forms below
            // fail and the key is reported.
            const std::optional<float> time = key.is_array() && !key.empty() ? JsonNumber<float>(key[0]) : std::nullopt;
            if (time && key.size() == 2 && key[1].is_string()) {
                sprite.time = *time;
                sprite.frame = key[1].get<std::string>();
            } else if (time && key.size() == 3 && key[1].is_string() && key[2].is_string()) {
                sprite.time = *time;
                sprite.sheet = key[1].get<std::string>();
                sprite.frame = key[2].get<std::string>();
            } else if (key.is_object()) {
                sprite.time = GetFloat(key, "time", 0, source);
                sprite.sheet = GetString(key, "sheet", sheet, source);
                sprite.frame = GetString(key, "frame", "", source);
            } else {
                Bad(source, "a sprite key should be [time, frame], [time, sheet, frame] or an object: " + key.dump());
                continue;
            }
            // Neither the key nor its curve gave a sheet, so the frame name would have nothing to
            // refer to.
            if (sprite.sheet.empty()) {
                Bad(source, "a sprite key names no sheet");
                continue;
            }
            curve.keys.push_back(std::move(sprite));
        }
        // AnimationClip::AddSprites sorts the keys by time but does not check for an empty list,
        // so that is caught here.
        if (curve.keys.empty()) {
            Bad(source, "a sprite curve has no keys");
            continue;
        }
        clip.AddSprites(std::move(curve));
    }
}

void ReadEvents(const Json& json, AnimationClip& clip, std::string_view source)
{
    const Json* events = GetArray(json, "events", source);
    if (!events)
        return;
    for (const auto& entry : *events) {
        if (!entry.is_object()) {
            Bad(source, "an event should be an object");
            continue;
        }
        AnimationEvent event;
        event.time = GetFloat(entry, "time", 0, source);
        event.functionName = GetString(entry, "function", "", source);
        event.stringParameter = GetString(entry, "string", "", source);
        event.floatParameter = GetFloat(entry, "float", 0, source);
        event.intParameter = GetInt(entry, "int", 0, source);
        // Receivers choose their handler by function name, so an event without one could not be
        // answered. The other members are optional and fall back to 0 or an empty string.
        if (event.functionName.empty()) {
            Bad(source, "an event names no function");
            continue;
        }
        clip.AddEvent(std::move(event));
    }
}

// The result counts only when ok is true; for an unknown name, Float is merely a filler value.
AnimatorParameterType ParameterType(const std::string& name, bool& ok)
{
    ok = true;
    if (name == "float")
        return AnimatorParameterType::Float;
    if (name == "int")
        return AnimatorParameterType::Int;
    if (name == "bool")
        return AnimatorParameterType::Bool;
    if (name == "trigger")
        return AnimatorParameterType::Trigger;
    ok = false;
    return AnimatorParameterType::Float;
}

// Works in two steps: the name is turned into a mode, then the mode is checked against the
// parameter's type. "equals" is accepted for an int but refused for a float, and "if" is refused
// for both. Note that mode may already have been written when the answer is false, so callers must
// go by the return value.
bool ConditionMode(const std::string& name, AnimatorParameterType type, AnimatorConditionMode& mode)
{
    using Type = AnimatorParameterType;
    using Mode = AnimatorConditionMode;
    if (name == "if")
        mode = Mode::If;
    else if (name == "ifNot")
        mode = Mode::IfNot;
    else if (name == "greater")
        mode = Mode::Greater;
    else if (name == "less")
        mode = Mode::Less;
    else if (name == "equals")
        mode = Mode::Equals;
    else if (name == "notEqual")
        mode = Mode::NotEqual;
    else
        return false;
    switch (type) {
    case Type::Trigger: return mode == Mode::If;
    case Type::Bool: return mode == Mode::If || mode == Mode::IfNot;
    case Type::Int: return mode == Mode::Greater || mode == Mode::Less || mode == Mode::Equals || mode == Mode::NotEqual;
    case Type::Float: return mode == Mode::Greater || mode == Mode::Less;
    }
    return false;
}

// Fills transition and returns whether it may be used; on false it can be half filled and must be
// thrown away. Names are resolved to indices here, so the controller's parameters and all states
// of this layer must have been added already.
bool ReadTransition(
    const Json& json, const AnimatorController& controller, int layer, std::string_view source, AnimatorTransition& transition)
{
    if (!json.is_object()) {
        Bad(source, "a transition should be an object");
        return false;
    }
    std::string to = GetString(json, "to", "", source);
    transition.destination = controller.FindState(layer, AnimatorHash(to));
    if (transition.destination < 0) {
        Bad(source, "a transition leads to the unknown state '" + to + "' (left out)");
        return false;
    }
    transition.hasExitTime = GetBool(json, "hasExitTime", false, source);
    transition.exitTime = GetFloat(json, "exitTime", 1, source);
    // A negative duration is raised to 0, while exitTime and offset are taken as written.
    transition.duration = std::max(0.f, GetFloat(json, "duration", 0, source));
    transition.offset = GetFloat(json, "offset", 0, source);
    transition.canTransitionToSelf = GetBool(json, "canTransitionToSelf", false, source);
    if (const Json* conditions = GetArray(json, "conditions", source)) {
        // One bad condition rejects the whole transition. Dropping just the condition would leave
        // a transition with fewer tests than the file asked for, and it could then be taken too
        // early.
        for (const auto& entry : *conditions) {
            if (!entry.is_object()) {
                Bad(source, "a condition should be an object (transition to '" + to + "' left out)");
                return false;
            }
            std::string name = GetString(entry, "parameter", "", source);
            AnimatorCondition condition;
            condition.parameter = controller.FindParameter(AnimatorHash(name));
            if (condition.parameter < 0) {
                Bad(source, "a condition tests the unknown parameter '" + name + "' (transition to '" + to + "' left out)");
                return false;
            }
            auto type = controller.parameters()[static_cast<std::size_t>(condition.parameter)].type;
            // The default "if" fits bool and trigger parameters only, so a condition on an int or
            // float has to name its mode or the transition is left out.
            std::string mode = GetString(entry, "mode", "if", source);
            if (!ConditionMode(mode, type, condition.mode)) {
                Bad(source,
                    "the condition mode '" + mode + "' does not fit the parameter '" + name + "' (transition to '" + to + "' left out)");
                return false;
            }
            condition.threshold = GetFloat(entry, "threshold", 0, source);
            transition.conditions.push_back(condition);
        }
    }
    // Without a condition or an exit time, nothing would say when the transition is to be taken.
    if (!transition.hasExitTime && transition.conditions.empty()) {
        Bad(source, "a transition to '" + to + "' has neither conditions nor an exit time (left out)");
        return false;
    }
    return true;
}

} // namespace

// Resolves a clip member in one of three ways: null means no clip and is not an error, a string is
// looked up in the asset cache, and an object is read in place and stored in owned. The caller
// must keep owned alive as long as it uses an inline clip's pointer. missing separates "no clip
// wanted" from "clip could not be read"; clipSource is written only for strings and objects.
const AnimationClip* AnimationJson::ReadClipReference(
    const Json& value, std::string_view source, std::vector<std::unique_ptr<AnimationClip>>& owned, bool& missing, std::string& clipSource)
{
    missing = false;
    if (value.is_null())
        return nullptr;
    if (value.is_string()) {
        clipSource = value.get<std::string>();
        const AnimationClip* clip = AnimationAssets::Clip(clipSource);
        missing = clip == nullptr;
        return clip;
    }
    if (value.is_object()) {
        clipSource = std::string(source) + " (inline clip)";
        auto clip = ReadClip(value, clipSource);
        // The vector holds unique_ptrs, so growing it moves the pointers and not the clips;
        // addresses returned for earlier inline clips stay valid.
        owned.push_back(std::move(clip));
        return owned.back().get();
    }
    Bad(source, "a clip should be a resource path or an object");
    missing = true;
    return nullptr;
}

std::unique_ptr<AnimationClip> AnimationJson::ReadClip(const Json& json, std::string_view source)
{
    auto clip = std::make_unique<AnimationClip>();
    clip->_name = GetString(json, "name", std::string(source), source);
    clip->_loop = GetBool(json, "loop", false, source);
    ReadCurves(json, *clip, source);
    ReadSprites(json, *clip, source);
    ReadEvents(json, *clip, source);
    if (json.contains("length")) {
        // The -1 fallback sends a length of the wrong type down the same path as a negative one:
        // it is reported, and the length is derived from the keys instead.
        float length = GetFloat(json, "length", -1, source);
        if (length >= 0)
            clip->SetLength(length);
        else
            Bad(source, "'length' should be zero or more");
    }
    // Has to come after the curves, sprites and events, since it looks for the latest of them.
    // When a length was set above, the call changes nothing.
    clip->UpdateLength(GetFloat(json, "frameRate", 0, source));
    return clip;
}

// Reads the parameters first, then each layer in two passes, states before transitions. The result
// is never null: a controller without usable layers is still returned, after a warning.
std::unique_ptr<AnimatorController> AnimationJson::ReadController(const Json& json, std::string_view source)
{
    auto controller = std::make_unique<AnimatorController>();
    controller->_source = std::string(source);

    if (const Json* parameters = GetArray(json, "parameters", source)) {
        for (const auto& entry : *parameters) {
            // An entry that is not an object is treated like one without a name, so a single check
            // covers both.
            std::string name = entry.is_object() ? GetString(entry, "name", "", source) : "";
            if (name.empty()) {
                Bad(source, "a parameter has no name");
                continue;
            }
            bool ok = false;
            std::string typeName = GetString(entry, "type", "", source);
            auto type = ParameterType(typeName, ok);
            if (!ok) {
                Bad(source, "the parameter '" + name + "' has the unknown type '" + typeName + "' (left out)");
                continue;
            }
            // Conditions find parameters by the hash of their name, so a second declaration of the
            // same name is refused before it is added.
            if (controller->FindParameter(AnimatorHash(name)) >= 0) {
                Bad(source, "the parameter '" + name + "' is declared twice (the first stays)");
                continue;
            }
            int index = controller->AddParameter(name, type);
            auto& parameter = controller->Parameter(index);
            // The default is read as the parameter's own type and stored in the matching field; a
            // trigger takes none from the file.
            switch (type) {
            case AnimatorParameterType::Float: parameter.defaultFloat = GetFloat(entry, "default", 0, source); break;
            case AnimatorParameterType::Int: parameter.defaultInt = GetInt(entry, "default", 0, source); break;
            case AnimatorParameterType::Bool: parameter.defaultBool = GetBool(entry, "default", false, source); break;
            case AnimatorParameterType::Trigger: break;
            }
        }
    }

    const Json* layers = GetArray(json, "layers", source);
    if (!layers || layers->empty()) {
        Bad(source, "a controller needs at least one layer");
        return controller;
    }
    for (const auto& layerJson : *layers) {
        if (!layerJson.is_object()) {
            Bad(source, "a layer should be an object");
            continue;
        }
        std::string layerName = GetString(layerJson, "name", "Base Layer", source);
        int layer = controller->AddLayer(layerName, GetFloat(layerJson, "weight", 1, source));
        const Json* states = GetArray(layerJson, "states", source);
        // Holds the JSON of accepted states only, so that position i here is also state index i in
        // the layer. If the file lists "Idle", a nameless entry and "Run", this holds two entries,
        // and the transitions of "Run" go to state 1, not 2.
        std::vector<const Json*> stateJson;
        if (states) {
            for (const auto& entry : *states) {
                std::string name = entry.is_object() ? GetString(entry, "name", "", source) : "";
                if (name.empty()) {
                    Bad(source, "a state of layer '" + layerName + "' has no name");
                    continue;
                }
                if (controller->FindState(layer, AnimatorHash(name)) >= 0) {
                    Bad(source, "the state '" + name + "' appears twice in layer '" + layerName + "' (the first stays)");
                    continue;
                }
                int index = controller->AddState(layer, name, nullptr, GetFloat(entry, "speed", 1, source));
                auto& state = controller->State(layer, index);
                if (auto clip = entry.find("clip"); clip != entry.end()) {
                    // The state is kept even if its clip cannot be read, so transitions that lead
                    // to it still resolve. clipMissing records the failure, and an explicit null
                    // clip does not set it.
                    state.clip = ReadClipReference(*clip, source, controller->_ownedClips, state.clipMissing, state.clipSource);
                    if (state.clipMissing)
                        Bad(source, "the state '" + name + "' names a clip that could not be read");
                }
                // The clip's own loop flag is the default, and the state can override it. This
                // must follow the clip lookup; a state without a clip defaults to not looping.
                state.loop = GetBool(entry, "loop", state.clip && state.clip->isLooping(), source);
                if (const Json* behaviours = GetArray(entry, "behaviours", source)) {
                    for (const auto& behaviour : *behaviours) {
                        std::string type = behaviour.is_object() ? GetString(behaviour, "type", "", source) : "";
                        if (type.empty()) {
                            Bad(source, "a behaviour of state '" + name + "' has no type");
                            continue;
                        }
                        auto fields = behaviour.find("fields");
                        // The fields are kept as JSON text, with "{}" standing for none, so the
                        // state does not depend on the parsed document after reading.
                        state.behaviours.push_back({ type, fields == behaviour.end() ? "{}" : fields->dump() });
                    }
                }
                stateJson.push_back(&entry);
            }
        }
        auto& layerData = controller->Layer(layer);
        // A layer without states stays in the controller, but there is no first state to use as
        // its default and no transition could resolve, so the rest is skipped.
        if (layerData.states.empty()) {
            Bad(source, "the layer '" + layerName + "' has no states");
            continue;
        }
        // Defaulting to the first state's name lets the lookup below serve both cases, and an
        // unknown name falls back to index 0.
        std::string defaultState = GetString(layerJson, "defaultState", layerData.states.front().name, source);
        layerData.defaultState = controller->FindState(layer, AnimatorHash(defaultState));
        if (layerData.defaultState < 0) {
            Bad(source, "the default state '" + defaultState + "' of layer '" + layerName + "' does not exist (the first state is used)");
            layerData.defaultState = 0;
        }
        // A second pass, because a transition may lead to a state listed later: "Idle" can go to
        // "Run" only once "Run" has been added.
        for (std::size_t i = 0; i < stateJson.size(); ++i) {
            const Json* transitions = GetArray(*stateJson[i], "transitions", source);
            if (!transitions)
                continue;
            for (const auto& entry : *transitions) {
                AnimatorTransition transition;
                if (ReadTransition(entry, *controller, layer, source, transition))
                    controller->State(layer, static_cast<int>(i)).transitions.push_back(std::move(transition));
            }
        }
        // These belong to the layer and not to a single state, but pass the same checks, including
        // the need for a condition or an exit time.
        if (const Json* anyState = GetArray(layerJson, "anyState", source)) {
            for (const auto& entry : *anyState) {
                AnimatorTransition transition;
                if (ReadTransition(entry, *controller, layer, source, transition))
                    controller->Layer(layer).anyStateTransitions.push_back(std::move(transition));
            }
        }
    }
    return controller;
}

std::unique_ptr<TimelineAsset> AnimationJson::ReadTimeline(const Json& json, std::string_view source)
{
    auto timeline = std::make_unique<TimelineAsset>();
    timeline->_source = std::string(source);
    if (json.contains("duration")) {
        // The -1 fallback makes a duration of the wrong type count as invalid, and _duration then
        // keeps its initial value.
        double duration = GetDouble(json, "duration", -1, source);
        if (duration >= 0)
            timeline->_duration = duration;
        else
            Bad(source, "'duration' should be zero or more");
    }
    const Json* tracks = GetArray(json, "tracks", source);
    if (!tracks)
        return timeline;
    for (const auto& entry : *tracks) {
        if (!entry.is_object()) {
            Bad(source, "a track should be an object");
            continue;
        }
        std::string type = GetString(entry, "type", "", source);
        if (type.empty()) {
            Bad(source, "a track has no type (left out)");
            continue;
        }
        TimelineTrack track;
        track.name = GetString(entry, "name", "", source);
        track.type = type;
        track.muted = GetBool(entry, "muted", false, source);
        const bool animation = type == TimelineAsset::AnimationTrack;
        if (const Json* clips = GetArray(entry, "clips", source)) {
            for (const auto& clipJson : *clips) {
                if (!clipJson.is_object()) {
                    Bad(source, "a clip of track '" + track.name + "' should be an object");
                    continue;
                }
                TimelineClip clip;
                clip.name = GetString(clipJson, "name", "", source);
                clip.start = GetDouble(clipJson, "start", 0, source);
                clip.duration = GetDouble(clipJson, "duration", 0, source);
                clip.clipIn = GetDouble(clipJson, "clipIn", 0, source);
                clip.timeScale = GetDouble(clipJson, "speed", 1, source);
                // Negative eases are raised to 0 rather than costing the clip its place in the
                // track.
                clip.easeInDuration = std::max(0.0, GetDouble(clipJson, "easeIn", 0, source));
                clip.easeOutDuration = std::max(0.0, GetDouble(clipJson, "easeOut", 0, source));
                // An absent or wrongly typed duration has fallen back to 0 and is caught here too,
                // so clips that reach the track have a positive length.
                if (clip.duration <= 0 || clip.start < 0) {
                    Bad(source, "a clip of track '" + track.name + "' needs a start of zero or more and a positive duration (left out)");
                    continue;
                }
                if (animation) {
                    bool missing = false;
                    std::string clipSource;
                    auto found = clipJson.find("clip");
                    if (found != clipJson.end())
                        clip.animation = ReadClipReference(*found, source, timeline->_ownedClips, missing, clipSource);
                    // Tests the pointer and not missing, because an animation track has no use for
                    // an empty clip: an absent member, an explicit null and an unreadable clip are
                    // all left out. Controller states, in contrast, may have no clip.
                    if (!clip.animation) {
                        Bad(source, "a clip of the animation track '" + track.name + "' has no readable animation (left out)");
                        continue;
                    }
                } else {
                    auto fields = clipJson.find("fields");
                    // Clips on other track types carry their settings as JSON text, as state
                    // behaviours do.
                    clip.fields = fields == clipJson.end() ? "{}" : fields->dump();
                }
                track.clips.push_back(std::move(clip));
            }
        }
        // Clips end up ordered by start time whatever their order in the file; those with the same
        // start keep their file order. A track left without clips is still added.
        std::stable_sort(
            track.clips.begin(), track.clips.end(), [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
        timeline->_tracks.push_back(std::move(track));
    }
    return timeline;
}

} // namespace engine
