/*
 * Turns a curve type and a progress value into an interpolated result, keeping no state between
 * calls. Ease holds the formulas and expects progress to run from 0 to 1; only the spring curve
 * clamps it. The vector and colour versions apply Ease to each component, while the quaternion
 * version eases a single weight and blends whole rotations with it. Back, elastic and spring
 * curves pass outside the range between start and end on the way, so callers cannot treat the two
 * as bounds.
 */
#include "foundation/tween/Easing.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = 2.5949094f;
constexpr float ELASTIC_PERIOD = 0.3f;
// A quarter of the period, so ElasticWave(0) is sin(-PI / 2) = -1. The elastic formulas rely on
// that to meet their endpoints and their midpoint.
constexpr float ELASTIC_PHASE = 0.075f;

// Four parabolas that each reach 1 where the next takes over, so the curve has no jumps. Since
// 7.5625 is 2.75 squared, t = 2 / 2.75 gives 0.25 + 0.75 = 1 from the second arc and the same from
// the third.
float BounceOut(float s, float e, float t)
{
    float d = e - s;
    float a;
    if (t < 1.f / 2.75f) {
        a = 7.5625f * t * t;
    } else if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        a = 7.5625f * t * t + 0.75f;
    } else if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        a = 7.5625f * t * t + 0.9375f;
    } else {
        t -= 2.625f / 2.75f;
        a = 7.5625f * t * t + 0.984375f;
    }
    return d * a + s;
}

// The sine helpers take the distance d as their second argument, unlike BounceOut, which takes the
// end value.
float SineIn(float s, float d, float t) { return -d * std::cos(t * (PI / 2.f)) + d + s; }

float SineOut(float s, float d, float t) { return d * std::sin(t * (PI / 2.f)) + s; }

float SineInOut(float s, float d, float t) { return -d / 2.f * (std::cos(PI * t) - 1.f) + s; }

float ElasticWave(float a) { return std::sin((a - ELASTIC_PHASE) * (2.f * PI) / ELASTIC_PERIOD); }

} // namespace

float Easing::Linear(float start, float end, float value) { return start + (end - start) * value; }

float Easing::Spring(float start, float end, float value)
{
    // Without the clamp, progress above 1 would raise a negative base to the power 2.2, which
    // gives NaN.
    float t = std::clamp(value, 0.f, 1.f);
    float v = (std::sin(t * PI * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) * (1.f + 1.2f * (1.f - t));
    return start + (end - start) * v;
}

float Easing::Clerp(float start, float end, float value)
{
    // Takes the short way round for angles in degrees and does not wrap the result: 350 to 10 runs
    // 350, 360, 370, and 10 to 350 runs down to -10.
    if (end - start < -180.f)
        return start + (360.f - start + end) * value;
    if (end - start > 180.f)
        return start - (360.f - end + start) * value;
    return start + (end - start) * value;
}

float Easing::Punch(float amplitude, float value)
{
    // At 1 the decayed sine is still slightly off zero, so both ends are pinned to leave no
    // residue.
    if (value == 0.f || value == 1.f)
        return 0.f;
    return std::pow(2.f, -10.f * value) * amplitude * std::sin(value * (2.f * PI) / ELASTIC_PERIOD);
}

float Easing::Ease(Type ease, float start, float end, float value)
{
    const float s = start;
    const float e = end;
    const float d = e - s;
    const float t = value;
    // The in-out curves run on doubled progress: below 1 is the first half, and both halves give s
    // + d / 2 at u = 1.
    const float u = 2.f * t;

    switch (ease) {
    case Type::Linear: return Linear(s, e, t);
    case Type::Spring: return Spring(s, e, t);
    case Type::QuadIn: return d * t * t + s;
    case Type::QuadOut: return -d * t * (t - 2.f) + s;
    case Type::QuadInOut:
        if (u < 1.f)
            return d / 2.f * u * u + s;
        return -d / 2.f * ((u - 1.f) * (u - 3.f) - 1.f) + s;
    case Type::CubicIn: return d * t * t * t + s;
    case Type::CubicOut: return d * (std::pow(t - 1.f, 3.f) + 1.f) + s;
    case Type::CubicInOut:
        if (u < 1.f)
            return d / 2.f * u * u * u + s;
        return d / 2.f * (std::pow(u - 2.f, 3.f) + 2.f) + s;
    case Type::QuartIn: return d * std::pow(t, 4.f) + s;
    case Type::QuartOut: return -d * (std::pow(t - 1.f, 4.f) - 1.f) + s;
    case Type::QuartInOut:
        if (u < 1.f)
            return d / 2.f * std::pow(u, 4.f) + s;
        return -d / 2.f * (std::pow(u - 2.f, 4.f) - 2.f) + s;
    case Type::QuintIn: return d * std::pow(t, 5.f) + s;
    case Type::QuintOut: return d * (std::pow(t - 1.f, 5.f) + 1.f) + s;
    case Type::QuintInOut:
        if (u < 1.f)
            return d / 2.f * std::pow(u, 5.f) + s;
        return d / 2.f * (std::pow(u - 2.f, 5.f) + 2.f) + s;
    case Type::SineIn: return SineIn(s, d, t);
    case Type::SineOut: return SineOut(s, d, t);
    case Type::SineInOut: return SineInOut(s, d, t);
    case Type::ExpoIn: return d * std::pow(2.f, 10.f * (t - 1.f)) + s;
    // The exponential curves have no endpoint cases: at t = 1 this gives s + d * 1023 / 1024, not
    // the exact end.
    case Type::ExpoOut: return d * (1.f - std::pow(2.f, -10.f * t)) + s;
    case Type::ExpoInOut:
        if (u < 1.f)
            return d / 2.f * std::pow(2.f, 10.f * (u - 1.f)) + s;
        return d / 2.f * (2.f - std::pow(2.f, -10.f * (u - 1.f))) + s;
    // Progress above 1 would make the root's argument negative and the result NaN.
    case Type::CircIn: return -d * (std::sqrt(1.f - t * t) - 1.f) + s;
    case Type::CircOut: return d * std::sqrt(1.f - (t - 1.f) * (t - 1.f)) + s;
    case Type::CircInOut:
        if (u < 1.f)
            return -d / 2.f * (std::sqrt(1.f - u * u) - 1.f) + s;
        return d / 2.f * (std::sqrt(1.f - (u - 2.f) * (u - 2.f)) + 1.f) + s;
    // BounceOut mirrored in both time and value; BounceInOut squeezes this form and the plain one
    // into half the range each.
    case Type::BounceIn: return d - BounceOut(0.f, d, 1.f - t) + s;
    case Type::BounceOut: return BounceOut(s, e, t);
    case Type::BounceInOut:
        if (t < 0.5f)
            return (d - BounceOut(0.f, d, 1.f - 2.f * t)) * 0.5f + s;
        return d * 0.5f + BounceOut(0.f, d, 2.f * t - 1.f) * 0.5f + s;
    // Dips behind the start first: at t = 0.5 the factor is 0.25 * (1.35079 - 1.70158), about
    // -0.088.
    case Type::BackIn: return d * t * t * ((BACK + 1.f) * t - BACK) + s;
    case Type::BackOut: {
        float a = t - 1.f;
        return d * (a * a * ((BACK + 1.f) * a + BACK) + 1.f) + s;
    }
    case Type::BackInOut:
        if (u < 1.f)
            return d / 2.f * (u * u * ((BACK_IN_OUT + 1.f) * u - BACK_IN_OUT)) + s;
        return d / 2.f * ((u - 2.f) * (u - 2.f) * ((BACK_IN_OUT + 1.f) * (u - 2.f) + BACK_IN_OUT) + 2.f) + s;
    case Type::ElasticIn:
        // The formula leaves about d / 2048 at t = 0, so the start is returned exactly.
        if (t == 0.f)
            return s;
        if (t == 1.f)
            return e;
        return -d * std::pow(2.f, 10.f * (t - 1.f)) * ElasticWave(t - 1.f) + s;
    case Type::ElasticOut:
        if (t == 0.f)
            return s;
        if (t == 1.f)
            return e;
        return d * std::pow(2.f, -10.f * t) * ElasticWave(t) + d + s;
    case Type::ElasticInOut: {
        if (t == 0.f)
            return s;
        if (u == 2.f)
            return e;
        // Centred on the midpoint, so a runs from -1 to 1 and the decay is weakest at 0, where
        // both branches give s + d / 2.
        float a = u - 1.f;
        if (u < 1.f)
            return -0.5f * d * std::pow(2.f, 10.f * a) * ElasticWave(a) + s;
        return 0.5f * d * std::pow(2.f, -10.f * a) * ElasticWave(a) + d + s;
    }
    // The weight is t itself, so these begin linear and end on the sine curve. From 0 to 1 at t =
    // 0.5, 0.5 and 0.293 blend to about 0.396.
    case Type::HalfSineIn: return Linear(Linear(s, e, t), SineIn(s, d, t), t);
    case Type::HalfSineOut: return Linear(Linear(s, e, t), SineOut(s, d, t), t);
    case Type::HalfSineInOut: return Linear(Linear(s, e, t), SineInOut(s, d, t), t);
    }
    // Reached only for a value that is not a listed curve.
    return Linear(s, e, t);
}

glm::vec2 Easing::Vector2Ease(Type ease, const glm::vec2& start, const glm::vec2& end, float value)
{
    return { Ease(ease, start.x, end.x, value), Ease(ease, start.y, end.y, value) };
}

glm::vec3 Easing::Vector3Ease(Type ease, const glm::vec3& start, const glm::vec3& end, float value)
{
    return { Ease(ease, start.x, end.x, value), Ease(ease, start.y, end.y, value), Ease(ease, start.z, end.z, value) };
}

glm::vec4 Easing::ColorEase(Type ease, const glm::vec4& start, const glm::vec4& end, float value)
{
    return { Ease(ease, start.r, end.r, value), Ease(ease, start.g, end.g, value), Ease(ease, start.b, end.b, value),
        Ease(ease, start.a, end.a, value) };
}

glm::quat Easing::QuaternionEase(Type ease, const glm::quat& start, const glm::quat& end, float value)
{
    // One weight for all four components; it can leave 0..1 with overshooting curves, which turns
    // the rotation past an endpoint.
    float t = Ease(ease, 0.f, 1.f, value);
    // Blend towards the end along the shorter arc, as the engine's unclamped rotation lerp does.
    glm::quat target = glm::dot(start, end) < 0.f ? -end : end;
    glm::quat blended = start * (1.f - t) + target * t;
    float length = glm::length(blended);
    // A zero-length blend has no direction, and dividing by it would give NaN.
    if (length <= 0.f)
        return end;
    return blended / length;
}
