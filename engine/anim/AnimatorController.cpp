/*
 * Creates animator controllers, either from JSON text or step by step in code, and finds their
 * parameters and states by hash. Parse checks only that the text is a JSON object and leaves its
 * content to AnimationJson. The building methods append an entry and return its index, which later
 * calls take, so a layer must exist before its states.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationJson.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace engine {

std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view source)
{
    // The `false` turns exceptions off: malformed text gives a discarded value, tested below.
    // Valid JSON that is not an object, such as `[1]`, is turned away with the same message.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("[AnimatorController] '" + std::string(source) + "' is not a controller (malformed JSON)");
        return nullptr;
    }
    return AnimationJson::ReadController(json, source);
}

int AnimatorController::FindParameter(int nameHash) const
{
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].nameHash == nameHash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, int hash) const
{
    if (layer < 0 || layer >= static_cast<int>(_layers.size()))
        return -1;
    const auto& states = _layers[static_cast<std::size_t>(layer)].states;
    // The short name is not compared: "idle.idle_happy" is found by that name or with its layer
    // name in front, but not by "idle_happy". The first match wins.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].fullPathHash == hash || states[i].nameHash == hash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type)
{
    AnimatorParameter parameter;
    parameter.name = std::string(name);
    parameter.nameHash = AnimatorHash(name);
    parameter.type = type;
    _parameters.push_back(std::move(parameter));
    return static_cast<int>(_parameters.size()) - 1;
}

int AnimatorController::AddLayer(std::string_view name, float defaultWeight)
{
    AnimatorLayer layer;
    layer.name = std::string(name);
    layer.defaultWeight = defaultWeight;
    _layers.push_back(std::move(layer));
    return static_cast<int>(_layers.size()) - 1;
}

int AnimatorController::AddState(int layer, std::string_view name, const AnimationClip* clip, float speed)
{
    // Throws std::out_of_range for an unknown layer, before anything is added.
    auto& target = Layer(layer);
    AnimatorState state;
    state.name = std::string(name);
    state.nameHash = AnimatorHash(name);
    auto dot = name.rfind('.');
    // For "idle.idle_happy" the last dot is at 4, so "idle_happy" is hashed; a name without a dot
    // is hashed whole.
    state.shortNameHash = AnimatorHash(dot == std::string_view::npos ? name : name.substr(dot + 1));
    state.fullPathHash = AnimatorHash(target.name + "." + state.name);
    state.clip = clip;
    state.clipSource = clip ? "code" : "";
    state.speed = speed;
    state.loop = clip && clip->isLooping();
    target.states.push_back(std::move(state));
    return static_cast<int>(target.states.size()) - 1;
}

const AnimationClip* AnimatorController::Own(std::unique_ptr<AnimationClip> clip)
{
    // The list may move its pointers as it grows, but the clips stay put, so the returned address
    // holds for as long as the controller lives.
    _ownedClips.push_back(std::move(clip));
    return _ownedClips.back().get();
}

AnimatorState& AnimatorController::State(int layer, int state) { return Layer(layer).states.at(static_cast<std::size_t>(state)); }

} // namespace engine
