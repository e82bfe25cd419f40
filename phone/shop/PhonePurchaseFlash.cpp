#include "phone/shop/PhonePurchaseFlash.h"

#include "foundation/math/MathUtils.h"
#include "foundation/tween/Easing.h"

void PhonePurchaseFlash::Restart(glm::vec4 flashColor)
{
    _flashColor = flashColor;
    Replay();
    _direction = -_direction;
}

void PhonePurchaseFlash::Replay() { _colorValue = _scaleValue = _rotationValue = 0; }

void PhonePurchaseFlash::Settle() { _colorValue = _scaleValue = _rotationValue = 1; }

void PhonePurchaseFlash::Step()
{
    _colorValue = MathUtils::FrameLerp(_colorValue, _shape.colorTime, true);
    _rotationValue = MathUtils::FrameLerp(_rotationValue, _shape.turnTime, true);
    _scaleValue = MathUtils::FrameLerp(_scaleValue, _shape.scaleTime, true);
}

float PhonePurchaseFlash::Rotation() const
{
    return Easing::Ease(Easing::Type::ElasticOut, static_cast<float>(_direction) * _shape.turnDegrees, 0, _rotationValue);
}

float PhonePurchaseFlash::Scale() const { return Easing::Ease(Easing::Type::ElasticOut, _shape.startScale, 1, _scaleValue); }

glm::vec4 PhonePurchaseFlash::Color() const { return _flashColor + (glm::vec4(1) - _flashColor) * _colorValue; }
