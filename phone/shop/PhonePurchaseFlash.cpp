/*
 * Runs three progress values from 0 to 1, for colour, scale and turn, and derives the pose from
 * them on request. Restart and Replay zero them, Step advances each at its own pace, and the
 * getters change nothing, so a caller steps once a frame and then reads.
 */
#include "phone/shop/PhonePurchaseFlash.h"

#include "foundation/math/MathUtils.h"
#include "foundation/tween/Easing.h"

void PhonePurchaseFlash::Restart(glm::vec4 flashColor)
{
    _purchaseColor = flashColor;
    Replay();
    // The direction starts at 1, so with the default shape the first restart swings from -30
    // degrees and the second from 30.
    _purchaseRotationDirection = -_purchaseRotationDirection;
}

void PhonePurchaseFlash::Replay() { _purchaseColorValue = _purchaseScaleValue = _purchaseRotationValue = 0; }

void PhonePurchaseFlash::Settle() { _purchaseColorValue = _purchaseScaleValue = _purchaseRotationValue = 1; }

void PhonePurchaseFlash::Step()
{
    _purchaseColorValue = MathUtils::FrameLerp(_purchaseColorValue, _shape.colorTime, true);
    _purchaseRotationValue = MathUtils::FrameLerp(_purchaseRotationValue, _shape.turnTime, true);
    _purchaseScaleValue = MathUtils::FrameLerp(_purchaseScaleValue, _shape.scaleTime, true);
}

float PhonePurchaseFlash::Rotation() const
{
    return Easing::Ease(
        Easing::Type::ElasticOut, static_cast<float>(_purchaseRotationDirection) * _shape.turnDegrees, 0, _purchaseRotationValue);
}

float PhonePurchaseFlash::Scale() const { return Easing::Ease(Easing::Type::ElasticOut, _shape.startScale, 1, _purchaseScaleValue); }

glm::vec4 PhonePurchaseFlash::Color() const { return _purchaseColor + (glm::vec4(1) - _purchaseColor) * _purchaseColorValue; }
