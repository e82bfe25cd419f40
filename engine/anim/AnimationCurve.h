#pragma once

#include "engine/core/Forward.h"

#include <cstddef>
#include <vector>

namespace engine {

// One key of an AnimationCurve: a value at a time, with the slopes entering and leaving it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    void Fields(FieldVisitor& visitor);
};

// A float over time, interpolated between keys as cubic Hermite segments (the usual keyframe curve model):
// a key whose tangent is infinite holds its value up to the next key. Before the first key and after
// the last the curve holds the end values. Keys are kept sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A curve through the points with straight segments between them.
    static AnimationCurve Linear(const std::vector<std::pair<float, float>>& points);
    // A curve that holds each value until the next point.
    static AnimationCurve Constant(const std::vector<std::pair<float, float>>& points);

    float Evaluate(float time) const;
    // As Evaluate; `segment` is a hint kept by the caller between calls that makes sequential
    // sampling cost O(1).
    float Evaluate(float time, std::size_t& segment) const;

    const std::vector<Keyframe>& keys() const { return _keys; }
    void SetKeys(std::vector<Keyframe> keys);
    std::size_t length() const { return _keys.size(); }
    bool empty() const { return _keys.empty(); }
    float StartTime() const { return _keys.empty() ? 0.f : _keys.front().time; }
    float EndTime() const { return _keys.empty() ? 0.f : _keys.back().time; }

    void Fields(FieldVisitor& visitor);

private:
    void Sort();

    std::vector<Keyframe> _keys;
};

} // namespace engine
