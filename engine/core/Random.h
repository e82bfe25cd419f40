#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The shared random source. Integer ranges exclude the maximum; float ranges include both ends.
// Tests derive from it to script the values.
class Random {
public:
    explicit Random(std::uint32_t seed = std::random_device {}());
    virtual ~Random() = default;

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    virtual float Value();

    void Seed(std::uint32_t seed) { _engine.seed(seed); }

private:
    std::mt19937 _engine;
};

} // namespace engine
