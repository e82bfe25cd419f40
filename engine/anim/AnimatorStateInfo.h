#pragma once

#include "engine/anim/AnimatorHash.h"

#include <string_view>

namespace engine {

// What a layer of an Animator plays: the state's hashes and its progress. All zero when the layer
// plays nothing (no controller, not enabled, no such layer).
struct AnimatorStateInfo {
    int fullPathHash = 0;  // of "<layer name>.<state name>"
    int nameHash = 0;      // of the state name ("idle.idle_happy")
    int shortNameHash = 0; // of the part after the last '.' ("idle_happy")
    float normalizedTime = 0; // loops counted in the whole part; keeps growing past 1 without a loop
    float length = 0;      // seconds of the state's clip (0 without one)
    float speed = 1;
    bool loop = false;

    bool IsValid() const { return fullPathHash != 0; }
    // True when `name` is the state's full path, its name or its short name.
    bool IsName(std::string_view name) const
    {
        int hash = AnimatorHash(name);
        return IsValid() && (hash == fullPathHash || hash == nameHash || hash == shortNameHash);
    }
};

} // namespace engine
