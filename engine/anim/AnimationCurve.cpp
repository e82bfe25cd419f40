/*
 * Stores keys sorted by time and samples the curve between them. The ways of setting keys shown
 * here, by construction, SetKeys or reading through Fields, end in a sort, because Evaluate finds
 * its segment by walking and binary search. Linear and Constant express their shapes purely
 * through tangents, so one evaluation path serves straight, stepped and smooth curves.
 */
#include "engine/anim/AnimationCurve.h"

#include "engine/core/FieldVisitor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void Keyframe::Fields(FieldVisitor& visitor)
{
    visitor.Field("time", time);
    visitor.Field("value", value);
    visitor.Field("inTangent", inTangent);
    visitor.Field("outTangent", outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
    : _keys(std::move(keys))
{
    Sort();
}

AnimationCurve AnimationCurve::Linear(const std::vector<std::pair<float, float>>& points)
{
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (const auto& [time, value] : points)
        keys.push_back({ time, value, 0, 0 });
    // Slopes are taken between neighbours, so the points must be in order before the loop below.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        float span = keys[i + 1].time - keys[i].time;
        // Points (0, 0) and (2, 10) give slope 5 on both facing tangents. Two points at the same
        // time get 0 instead of a division by zero.
        float slope = span > 0 ? (keys[i + 1].value - keys[i].value) / span : 0.f;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Constant(const std::vector<std::pair<float, float>>& points)
{
    // An infinite tangent is the mark for a step; Evaluate tests for it and never multiplies by
    // it.
    constexpr float infinity = std::numeric_limits<float>::infinity();
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (const auto& [time, value] : points)
        keys.push_back({ time, value, infinity, infinity });
    return AnimationCurve(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    _keys = std::move(keys);
    Sort();
}

void AnimationCurve::Sort()
{
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const
{
    // A throwaway hint: the lookup starts at the first segment and falls back to binary search for
    // times further on.
    std::size_t segment = 0;
    return Evaluate(time, segment);
}

float AnimationCurve::Evaluate(float time, std::size_t& segment) const
{
    const std::size_t count = _keys.size();
    if (count == 0)
        return 0;
    if (count == 1 || time <= _keys.front().time)
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;

    // The segment [i, i + 1] holds the time; start from the hint and walk (usually zero or one step).
    std::size_t i = segment < count - 1 ? segment : 0;
    if (_keys[i].time > time) {
        // Time has moved back: try the previous segment, then search. Because time lies strictly
        // between the first and last key here, upper_bound lands on 1 to count - 1, so i + 1 stays
        // a valid index.
        if (i > 0 && _keys[i - 1].time <= time)
            --i;
        else
            i = static_cast<std::size_t>(
                    std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; })
                    - _keys.begin())
                - 1;
    } else if (_keys[i + 1].time <= time) {
        if (i + 2 < count && _keys[i + 2].time > time)
            ++i;
        else
            i = static_cast<std::size_t>(
                    std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; })
                    - _keys.begin())
                - 1;
    }
    segment = i;

    const Keyframe& a = _keys[i];
    const Keyframe& b = _keys[i + 1];
    float span = b.time - a.time;
    if (span <= 0)
        return b.value;
    // Either facing tangent being infinite makes the whole segment a step.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value;

    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // Tangents are in value per second, so they are scaled by span. From 0 to 10 over 2 seconds
    // with both slopes 5, t = 0.5 gives 0 + 1.25 + 5 - 1.25 = 5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::Fields(FieldVisitor& visitor)
{
    visitor.Field("keys", _keys);
    if (visitor.IsReading())
        Sort();
}

} // namespace engine
