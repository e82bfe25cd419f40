/*
 * Turns shake requests into a wobble that fades by itself. Shake() only plays the haptic and
 * changes _amount; the pose is written solely in OnFrame(), which limits the amount, fades
 * _influence in or out, poses the transform from both and then lowers the amount for the next
 * frame. Shakes arriving between two frames therefore merge into one amount.
 */
#include "pet/view/DeviceViewShakeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/math/MathUtils.h"
#include "foundation/math/PerlinNoise.h"
#include "pet/view/DeviceHaptics.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

void DeviceViewShakeManager::Shake(DeviceShakeType type)
{
    // The sum may pass 1 here: three Light shakes in one frame give 1.05, which OnFrame() cuts to
    // 1 before using it.
    switch (type) {
    case DeviceShakeType::Light:
        DeviceHaptics::Play(DeviceHaptics::Impact::Light);
        _amount += AMOUNT_LIGHT;
        break;
    case DeviceShakeType::Medium:
        DeviceHaptics::Play(DeviceHaptics::Impact::Medium);
        _amount += AMOUNT_MEDIUM;
        break;
    case DeviceShakeType::Heavy:
        DeviceHaptics::Play(DeviceHaptics::Impact::Heavy);
        _amount = AMOUNT_HEAVY;
        break;
    case DeviceShakeType::Full:
        DeviceHaptics::Play(DeviceHaptics::Impact::Heavy);
        _amount = AMOUNT_FULL;
        break;
    // An unlisted type leaves the amount as it was and plays no haptic.
    default: engine::Log::Warning("DeviceShakeType." + EnumUtils<DeviceShakeType>::ToString(type) + " has not been configured"); break;
    }
}

void DeviceViewShakeManager::OnFrame()
{
    AbstractBehaviour::OnFrame();
    _amount = std::clamp(_amount, 0.f, 1.f);
    // At rest the pose is the identity; setting it again every frame would only dirty the model's
    // transforms.
    if (_amount <= 0 && _influence <= 0) {
        // The comparison restores the identity once, after the last shaken frame, and later frames
        // only read.
        if (transform().localPosition() != glm::vec3(0) || transform().localRotation() != glm::quat(1, 0, 0, 0))
            transform().SetLocalPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
        return;
    }
    const float time = static_cast<float>(engine::Time::TimeSinceStart());
    // The influence follows a yes/no test, not the size of the amount, so a shake blends in
    // instead of jumping and starts blending out once the amount is 0.05 or less.
    _influence = MathUtils::FrameLerp(_influence, INFLUENCE_TIME, _amount > 0.05f);

    // Sine-out easing lifts small amounts: 0.35 becomes about 0.52, so a lone Light shake reaches
    // about 0.1 units and 4 degrees at full influence.
    const float eased = Easing::Ease(Easing::Type::SineOut, 0, 1, _amount);
    // The three samples run along different lines of the noise field, so the two offsets and the
    // turn do not move in step. 2 * n - 1 then maps 0..1 to -1..1, which lets the model swing both
    // ways around its rest pose.
    const float noiseX = PerlinNoise::Sample(NOISE_SPEED * time, 0);
    const float noiseZ = PerlinNoise::Sample(0, NOISE_SPEED * time);
    const float noiseTurn = PerlinNoise::Sample(NOISE_SPEED * time, 342.5f);
    const glm::vec3 offset((2 * noiseX - 1) * eased * MAX_OFFSET, 0, (2 * noiseZ - 1) * eased * MAX_OFFSET);
    const float turn = (2 * noiseTurn - 1) * eased * MAX_TURN_DEGREES;
    transform().SetLocalPosition(offset * _influence);
    transform().SetLocalRotation(glm::angleAxis(glm::radians(turn * _influence), glm::vec3(0, 1, 0)));

    // Lowered after posing, so the first frame of a shake shows its whole amount.
    _amount = MathUtils::FrameLerp(_amount, DECAY_TIME, false);
}
