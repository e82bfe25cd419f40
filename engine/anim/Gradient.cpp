/*
 * Keeps colour keys sorted by time and blends between the two that surround a given time. Each way
 * of filling the keys, including loading, ends in Sort, because Evaluate relies on that order.
 */
#include "engine/anim/Gradient.h"

#include "engine/core/FieldVisitor.h"

#include <algorithm>

namespace engine {

void GradientKey::Fields(FieldVisitor& visitor)
{
    visitor.Field("time", time);
    visitor.Field("color", color);
}

Gradient::Gradient(std::vector<GradientKey> keys)
    : _keys(std::move(keys))
{
    Sort();
}

void Gradient::SetKeys(std::vector<GradientKey> keys)
{
    _keys = std::move(keys);
    Sort();
}

void Gradient::Sort()
{
    // A stable sort keeps keys of equal time in their given order, which makes a hard colour step
    // possible: at the shared time the later key's colour applies.
    std::stable_sort(_keys.begin(), _keys.end(), [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

glm::vec4 Gradient::Evaluate(float time) const
{
    if (_keys.empty())
        return glm::vec4(1);
    if (time <= _keys.front().time)
        return _keys.front().color;
    if (time >= _keys.back().time)
        return _keys.back().color;
    for (std::size_t i = 0; i + 1 < _keys.size(); ++i) {
        const GradientKey& a = _keys[i];
        const GradientKey& b = _keys[i + 1];
        if (time < b.time) {
            float span = b.time - a.time;
            // With keys at 0.2 and 0.6, time 0.3 gives t = 0.25.
            float t = span > 0 ? (time - a.time) / span : 1.f;
            return a.color + (b.color - a.color) * t;
        }
    }
    return _keys.back().color;
}

void Gradient::Fields(FieldVisitor& visitor)
{
    visitor.Field("keys", _keys);
    if (visitor.IsReading())
        Sort();
}

} // namespace engine
