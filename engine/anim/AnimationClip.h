#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The property a group of curves drives on its target object.
enum class ClipProperty {
    Position,  // local position
    Rotation,  // local Euler angles in degrees
    Scale,     // local scale
    Active,    // the object's own active flag (value > 0.5)
    Enabled,   // a component's enabled flag (value > 0.5)
    Component, // a named property of a component (registered setter or serialised field)
};

// Up to four curves that drive the channels of one property on one object below the animated root.
struct PropertyCurves {
    std::string path;          // '/'-separated names from the root; empty: the root itself
    std::string component;     // registered component type, for Enabled and Component
    ClipProperty property = ClipProperty::Position;
    std::string propertyName;  // for Component: the property or field name without a channel suffix
    bool isVector = false;     // channels were named with suffixes (.x .y .z .w or .r .g .b .a)
    std::array<AnimationCurve, 4> channels;
    unsigned channelMask = 0;  // bit i: channels[i] is animated
};

// One picture of a sprite curve: from `time` on, the target shows `frame` of `sheet`.
struct SpriteKey {
    float time = 0;
    std::string sheet;
    std::string frame;
};

// Sprite swaps of one object below the root, applied through its ISpriteTarget.
struct SpriteCurve {
    std::string path;
    std::string component; // empty: the first ISpriteTarget on the object
    std::vector<SpriteKey> keys;
};

// An authored animation: curves over transforms, flags and component properties, sprite swaps and
// events, read from assets/<path>.clip.json (or inline in a controller or timeline).
class AnimationClip {
public:
    // Reads a clip from JSON text; null (logged with `source`) when the text is not a clip.
    // Malformed curves, keys and events are logged and skipped.
    static std::unique_ptr<AnimationClip> Parse(std::string_view text, std::string_view source);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Seconds; the authored length or, when absent, the time of the last key or event.
    float length() const { return _length; }
    void SetLength(float seconds)
    {
        _length = seconds;
        _authoredLength = true;
    }
    bool isLooping() const { return _loop; }
    void SetLooping(bool loop) { _loop = loop; }

    const std::vector<PropertyCurves>& properties() const { return _properties; }
    const std::vector<SpriteCurve>& sprites() const { return _sprites; }
    // Sorted by time.
    const std::vector<AnimationEvent>& events() const { return _events; }

    // Adds a curve for one channel ("position.x", "alpha", "color.a"); merges with the curves of the
    // same property and object. `component` names a component type (empty for transform and active).
    void AddCurve(std::string_view path, std::string_view component, std::string_view property, AnimationCurve curve);
    void AddSprites(SpriteCurve curve);
    void AddEvent(AnimationEvent event);
    // Length from the latest key or event (plus one frame at `frameRate` when it is set), unless a
    // length was authored.
    void UpdateLength(float frameRate = 0);

private:
    friend class AnimationJson;

    std::string _name;
    float _length = 0;
    bool _authoredLength = false;
    bool _loop = false;
    std::vector<PropertyCurves> _properties;
    std::vector<SpriteCurve> _sprites;
    std::vector<AnimationEvent> _events;
};

} // namespace engine
