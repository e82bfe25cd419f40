#pragma once

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/EnumUtils.h"
#include "foundation/math/Nullable3.h"
#include "foundation/time/TimeManager.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>

// The easing curves and the value tweens. A tween advances once per frame on a time layer and runs on
// its owner component; without a live owner it runs on a hidden persistent runner object.
class Easing {
public:
    // The curve selector; its numbers are stored in authored data.
    enum class Type : int {
        Linear = 0,
        Spring = 1,
        QuadIn = 2,
        QuadOut = 3,
        QuadInOut = 4,
        CubicIn = 5,
        CubicOut = 6,
        CubicInOut = 7,
        QuartIn = 8,
        QuartOut = 9,
        QuartInOut = 10,
        QuintIn = 11,
        QuintOut = 12,
        QuintInOut = 13,
        SineIn = 14,
        SineOut = 15,
        SineInOut = 16,
        ExpoIn = 17,
        ExpoOut = 18,
        ExpoInOut = 19,
        CircIn = 20,
        CircOut = 21,
        CircInOut = 22,
        BounceIn = 23,
        BounceOut = 24,
        BounceInOut = 25,
        BackIn = 26,
        BackOut = 27,
        BackInOut = 28,
        ElasticIn = 29,
        ElasticOut = 30,
        ElasticInOut = 31,
        HalfSineIn = 32,
        HalfSineOut = 33,
        HalfSineInOut = 34,
    };

    using UpdateHandler = std::function<void(float)>;
    using UpdateHandlerVector2 = std::function<void(glm::vec2)>;
    using UpdateHandlerVector3 = std::function<void(glm::vec3)>;
    using UpdateHandlerQuaternion = std::function<void(glm::quat)>;
    using CompleteHandler = std::function<void()>;

    // The curve's value at progress `value` (0 gives start, 1 gives end). Progress outside 0..1 is not
    // clamped (except by Spring); a number that is no member behaves as Linear.
    static float Ease(Type ease, float start, float end, float value);
    static glm::vec2 Vector2Ease(Type ease, const glm::vec2& start, const glm::vec2& end, float value);
    static glm::vec3 Vector3Ease(Type ease, const glm::vec3& start, const glm::vec3& end, float value);
    static glm::vec4 ColorEase(Type ease, const glm::vec4& start, const glm::vec4& end, float value);
    // The unclamped, normalised linear blend of the rotations by Ease(ease, 0, 1, value).
    static glm::quat QuaternionEase(Type ease, const glm::quat& start, const glm::quat& end, float value);

    static float Linear(float start, float end, float value);
    static float Spring(float start, float end, float value);
    // Angles in degrees, the short way round.
    static float Clerp(float start, float end, float value);
    static float Punch(float amplitude, float value);

    // Value tweens: updateCallback gets the start value inside the starting call, the eased value every
    // frame, then exactly `end`; completeCallback follows one frame after that. Either may be empty.
    static engine::RoutineHandle TweenValue(float start, float end, float time, Type ease, UpdateHandler updateCallback,
        CompleteHandler completeCallback, TimeManager::Layer timeLayer, bool ignoreGlobalTime, engine::Component* owner);
    static engine::RoutineHandle TweenVector2(const glm::vec2& start, const glm::vec2& end, float time, Type ease,
        UpdateHandlerVector2 updateCallback, CompleteHandler completeCallback, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        engine::Component* owner);
    static engine::RoutineHandle TweenVector3(const glm::vec3& start, const glm::vec3& end, float time, Type ease,
        UpdateHandlerVector3 updateCallback, CompleteHandler completeCallback, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        engine::Component* owner);
    static engine::RoutineHandle TweenQuaternion(const glm::quat& start, const glm::quat& end, float time, Type ease,
        UpdateHandlerQuaternion updateCallback, CompleteHandler completeCallback, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        engine::Component* owner);

    // The value tween as a routine that any component can run.
    static engine::Routine tweenValue_cr(float start, float end, float time, Type ease, UpdateHandler updateCallback,
        CompleteHandler completeCallback, TimeManager::Layer timeLayer, bool ignoreGlobalTime);

    // Transform tweens: only the axes given at both ends are eased; an axis given only at one end jumps
    // to it at that end. updateCallback receives the linear progress 0..1, then 1. The tween ends silently when
    // the target object is destroyed.
    static engine::RoutineHandle TweenPosition(engine::GameObject& target, const Nullable3& start, const Nullable3& end, float time,
        Type ease, UpdateHandler updateCallback, CompleteHandler completeCallback, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        engine::Component* owner);
    static engine::RoutineHandle TweenLocalPosition(engine::GameObject& target, const Nullable3& start, const Nullable3& end, float time,
        Type ease, UpdateHandler updateCallback, CompleteHandler completeCallback, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        engine::Component* owner);
    static engine::RoutineHandle TweenEulerAngles(engine::GameObject& target, const Nullable3& start, const Nullable3& end, float time,
        Type ease, UpdateHandler updateCallback, CompleteHandler completeCallback, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        engine::Component* owner);
    static engine::RoutineHandle TweenLocalEulerAngles(engine::GameObject& target, const Nullable3& start, const Nullable3& end, float time,
        Type ease, UpdateHandler updateCallback, CompleteHandler completeCallback, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        engine::Component* owner);
    static engine::RoutineHandle TweenScale(engine::GameObject& target, const Nullable3& start, const Nullable3& end, float time, Type ease,
        UpdateHandler updateCallback, CompleteHandler completeCallback, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        engine::Component* owner);
    static engine::RoutineHandle TweenRotation(engine::GameObject& target, const glm::quat& start, const glm::quat& end, float time,
        Type ease, UpdateHandler updateCallback, CompleteHandler completeCallback, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        engine::Component* owner);
    static engine::RoutineHandle TweenLocalRotation(engine::GameObject& target, const glm::quat& start, const glm::quat& end, float time,
        Type ease, UpdateHandler updateCallback, CompleteHandler completeCallback, TimeManager::Layer timeLayer, bool ignoreGlobalTime,
        engine::Component* owner);

    // The component that runs ownerless tweens: the host of the hidden object "[Helper] Easing", made on
    // first need and kept across scene changes.
    static engine::Component& Runner();
};

constexpr auto EnumEntries(Easing::Type)
{
    using enum Easing::Type;
    return std::to_array<EnumEntry<Easing::Type>>({
        { Linear, "Linear" },
        { Spring, "Spring" },
        { QuadIn, "QuadIn" },
        { QuadOut, "QuadOut" },
        { QuadInOut, "QuadInOut" },
        { CubicIn, "CubicIn" },
        { CubicOut, "CubicOut" },
        { CubicInOut, "CubicInOut" },
        { QuartIn, "QuartIn" },
        { QuartOut, "QuartOut" },
        { QuartInOut, "QuartInOut" },
        { QuintIn, "QuintIn" },
        { QuintOut, "QuintOut" },
        { QuintInOut, "QuintInOut" },
        { SineIn, "SineIn" },
        { SineOut, "SineOut" },
        { SineInOut, "SineInOut" },
        { ExpoIn, "ExpoIn" },
        { ExpoOut, "ExpoOut" },
        { ExpoInOut, "ExpoInOut" },
        { CircIn, "CircIn" },
        { CircOut, "CircOut" },
        { CircInOut, "CircInOut" },
        { BounceIn, "BounceIn" },
        { BounceOut, "BounceOut" },
        { BounceInOut, "BounceInOut" },
        { BackIn, "BackIn" },
        { BackOut, "BackOut" },
        { BackInOut, "BackInOut" },
        { ElasticIn, "ElasticIn" },
        { ElasticOut, "ElasticOut" },
        { ElasticInOut, "ElasticInOut" },
        { HalfSineIn, "HalfSineIn" },
        { HalfSineOut, "HalfSineOut" },
        { HalfSineInOut, "HalfSineInOut" },
    });
}
