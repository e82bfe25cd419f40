#pragma once

#include "engine/core/Forward.h"

namespace engine {

// `count` particles emitted at once when the system's time reaches `time` (each loop again).
struct ParticleBurst {
    float time = 0;
    int count = 0;

    void Fields(FieldVisitor& visitor);
};

} // namespace engine
