#pragma once

#include "engine/core/Forward.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// A colour key of a Gradient: an RGBA colour at a position in 0..1.
struct GradientKey {
    float time = 0;
    glm::vec4 color { 1 };

    void Fields(FieldVisitor& visitor);
};

// A colour over 0..1, blended linearly between keys; it holds the end keys' colours beyond them.
// An empty gradient is white.
class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientKey> keys);

    glm::vec4 Evaluate(float time) const;
    const std::vector<GradientKey>& keys() const { return _keys; }
    void SetKeys(std::vector<GradientKey> keys);

    void Fields(FieldVisitor& visitor);

private:
    void Sort();

    std::vector<GradientKey> _keys;
};

} // namespace engine
