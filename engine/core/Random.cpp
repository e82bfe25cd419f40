/*
 * Draws whole numbers through the standard distribution and floats through Value, all from one
 * engine, so each draw shifts those after it.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

Random::Random(std::uint32_t seed)
    : _engine(seed)
{
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // Returning here uses up no draw, and keeps the distribution from getting a maximum below its
    // minimum.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(_engine);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    if (maxInclusive < minInclusive)
        std::swap(minInclusive, maxInclusive);
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value()
{
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    constexpr std::uint32_t steps = (1u << 24) - 1;
    return static_cast<float>(_engine() >> 8 & steps) / static_cast<float>(steps);
}

} // namespace engine
