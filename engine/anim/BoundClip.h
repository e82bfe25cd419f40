#pragma once

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Forward.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A clip's curves resolved against one object tree: each curve knows the object or component it
// drives. Made when an animator first enters a state (or a timeline builds its graph); targets are
// held by id, so a target destroyed later is skipped.
class BoundClip {
public:
    // Targets that do not exist under `root` are logged once, naming `owner`, and skipped.
    BoundClip(const AnimationClip& clip, GameObject& root, std::string_view owner);

    const AnimationClip& clip() const { return *_clip; }

    // Writes the clip's values at `time` (seconds into the clip). With `weight` below 1 continuous
    // values are blended over the targets' current values; flags and sprites are written only when
    // `discrete` is set, and sprites only when their picture changes.
    void Apply(float time, float weight, bool discrete);
    // Forgets the pictures last shown, so that the next Apply shows its sprites again.
    void ResetSprites();
    // Whether Apply may run code outside the animation (flags that raise hooks, setters, sprite targets).
    bool CallsOut() const { return _callsOut; }

private:
    enum class Kind : std::uint8_t { Position, Rotation, Scale, Active, Enabled, Registered, Field };

    struct Target {
        Kind kind = Kind::Position;
        ObjectId object; // the GameObject for transform and active targets, else the component
        const PropertyCurves* curves = nullptr;
        const AnimatedProperties::Entry* entry = nullptr;
        std::string suffix;
        float* field = nullptr;
        int fieldChannels = 0;
        std::array<std::size_t, 4> cursors {};
        // The rotation written last, and its angles, so that a partly animated rotation is not read
        // back from the quaternion while nothing else turned the object.
        glm::quat writtenRotation { 1, 0, 0, 0 };
        glm::vec3 writtenAngles { 0 };
        bool wroteRotation = false;
    };

    struct SpriteBinding {
        ObjectId component;
        const SpriteCurve* curve = nullptr;
        int shownKey = -1;
    };

    void Bind(const PropertyCurves& curves, GameObject& target, std::string_view owner);
    void ApplyTarget(Target& target, float time, float weight, bool discrete);

    const AnimationClip* _clip;
    std::vector<Target> _targets;
    std::vector<SpriteBinding> _sprites;
    bool _callsOut = false;
};

} // namespace engine
