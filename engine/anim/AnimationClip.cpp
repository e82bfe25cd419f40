/*
 * Builds up a clip from curves, sprite swaps and events, and works out how long it lasts. Parse
 * checks the JSON and leaves the reading to AnimationJson, which calls the Add methods and then
 * UpdateLength. Single-channel curves are gathered into one entry per property and object, while
 * events are kept in time order as they arrive. UpdateLength must come after the last addition,
 * because it scans what has been stored so far.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimationJson.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

// "color.a" -> ("color", 3); "alpha" -> ("alpha", -1).
std::pair<std::string_view, int> SplitChannel(std::string_view property)
{
    auto dot = property.rfind('.');
    // A suffix is exactly one character after the last dot, so "color.alpha" comes back whole with
    // channel -1.
    if (dot == std::string_view::npos || dot + 2 != property.size())
        return { property, -1 };
    switch (property.back()) {
    case 'x':
    case 'r': return { property.substr(0, dot), 0 };
    case 'y':
    case 'g': return { property.substr(0, dot), 1 };
    case 'z':
    case 'b': return { property.substr(0, dot), 2 };
    case 'w':
    case 'a': return { property.substr(0, dot), 3 };
    default: return { property, -1 };
    }
}

} // namespace

std::unique_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string_view source)
{
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("[AnimationClip] '" + std::string(source) + "' is not a clip (malformed JSON)");
        return nullptr;
    }
    return AnimationJson::ReadClip(json, source);
}

void AnimationClip::AddCurve(std::string_view path, std::string_view component, std::string_view property, AnimationCurve curve)
{
    auto [base, channel] = SplitChannel(property);
    ClipProperty kind = ClipProperty::Component;
    std::string name;
    if (component.empty()) {
        if (base == "position" || base == "localPosition")
            kind = ClipProperty::Position;
        else if (base == "rotation" || base == "localEulerAngles")
            kind = ClipProperty::Rotation;
        else if (base == "scale" || base == "localScale")
            kind = ClipProperty::Scale;
        else if (property == "active") {
            kind = ClipProperty::Active;
            // Clears the channel so that flags are stored as plain values in slot 0.
            channel = -1;
        } else {
            Log::Warning("[AnimationClip] '" + _name + "': property '" + std::string(property)
                + "' needs a component (only position, rotation, scale and active belong to the object)");
            return;
        }
        // Object vectors have three axes: "position.w" gives channel 3 and plain "position" gives
        // -1, and both are refused.
        if (kind != ClipProperty::Active && (channel < 0 || channel > 2)) {
            Log::Warning("[AnimationClip] '" + _name + "': property '" + std::string(property) + "' needs an axis .x, .y or .z");
            return;
        }
    } else if (property == "enabled") {
        kind = ClipProperty::Enabled;
        channel = -1;
    } else {
        name = std::string(base);
    }

    bool isVector = channel >= 0;
    int index = isVector ? channel : 0;
    // isVector is part of the match, so "color" and "color.r" get separate entries although both
    // have the name "color".
    auto found = std::find_if(_properties.begin(), _properties.end(), [&](const PropertyCurves& entry) {
        return entry.path == path && entry.component == component && entry.property == kind && entry.propertyName == name
            && entry.isVector == isVector;
    });
    if (found == _properties.end()) {
        PropertyCurves entry;
        entry.path = std::string(path);
        entry.component = std::string(component);
        entry.property = kind;
        entry.propertyName = std::move(name);
        entry.isVector = isVector;
        _properties.push_back(std::move(entry));
        found = std::prev(_properties.end());
    }
    found->channels[static_cast<std::size_t>(index)] = std::move(curve);
    // Curves for "color.r" and "color.a" leave the mask at 1 | 8 = 9. Adding the same channel
    // again replaces its curve.
    found->channelMask |= 1u << index;
}

void AnimationClip::AddSprites(SpriteCurve curve)
{
    std::stable_sort(curve.keys.begin(), curve.keys.end(), [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
    _sprites.push_back(std::move(curve));
}

void AnimationClip::AddEvent(AnimationEvent event)
{
    // upper_bound places an event after those with an equal time, so simultaneous events keep the
    // order in which they were added.
    auto at = std::upper_bound(
        _events.begin(), _events.end(), event.time, [](float time, const AnimationEvent& other) { return time < other.time; });
    _events.insert(at, std::move(event));
}

void AnimationClip::UpdateLength(float frameRate)
{
    if (_authoredLength)
        return;
    // Starting from 0 keeps the length from going negative, and empty channels add nothing because
    // their EndTime is 0. With a last key at 1.0 and a frame rate of 10, the length becomes 1.1.
    float end = 0;
    for (const auto& property : _properties)
        for (const auto& channel : property.channels)
            end = std::max(end, channel.EndTime());
    for (const auto& sprite : _sprites)
        if (!sprite.keys.empty())
            end = std::max(end, sprite.keys.back().time);
    for (const auto& event : _events)
        end = std::max(end, event.time);
    // Sampled clips show their last key for one frame, so it counts in the length.
    _length = frameRate > 0 ? end + 1.f / frameRate : end;
}

} // namespace engine
