#pragma once

#include <glm/vec4.hpp>

// The pop that answers a purchase or a change of the shown item: a wobble that turns from
// ±`turnDegrees` back to straight, a scale that springs from `startScale` to 1 (both ElasticOut),
// and a colour that blends from the flash colour to white. Each restart turns the other way.
class PhonePurchaseFlash {
public:
    struct Shape {
        float turnDegrees = 30;
        float turnTime = 2;
        float startScale = 0.5f;
        float scaleTime = 1.1f;
        float colorTime = 0.4f;
    };

    PhonePurchaseFlash() = default;
    explicit PhonePurchaseFlash(Shape shape)
        : _shape(shape)
    {
    }

    // Starts the pop again from `flashColor`, turning the other way from the last one.
    void Restart(glm::vec4 flashColor);
    // Starts it again with the colour it last started from.
    void Replay();
    // At rest, as if the pop had ended.
    void Settle();
    // One frame of the pop (MathUtils.FrameLerp on each part).
    void Step();

    // Every part of the pop has ended.
    bool IsSettled() const { return _purchaseColorValue >= 1 && _purchaseScaleValue >= 1 && _purchaseRotationValue >= 1; }

    float Rotation() const;
    float Scale() const;
    glm::vec4 Color() const;
    int Direction() const { return _purchaseRotationDirection; }
    glm::vec4 FlashColor() const { return _purchaseColor; }

private:
    Shape _shape;
    glm::vec4 _purchaseColor { 1 };
    float _purchaseColorValue = 1;
    float _purchaseScaleValue = 1;
    float _purchaseRotationValue = 1;
    int _purchaseRotationDirection = 1;
};
