#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/device/DeviceShakeType.h"

// Shakes a device model: each shake adds to an amount that dies out over 1.3 seconds, and the model
// root wobbles by Perlin noise scaled by it.
class DeviceViewShakeManager : public AbstractBehaviour {
public:
    static constexpr float AMOUNT_LIGHT = 0.35f;
    static constexpr float AMOUNT_MEDIUM = 0.5f;
    static constexpr float AMOUNT_HEAVY = 0.8f;
    static constexpr float AMOUNT_FULL = 1.f;
    // Seconds for the influence to follow the amount, and for a full shake to die out.
    static constexpr float INFLUENCE_TIME = 0.1f;
    static constexpr float DECAY_TIME = 1.3f;
    static constexpr float NOISE_SPEED = 11.f;
    static constexpr float MAX_OFFSET = 0.2f;
    static constexpr float MAX_TURN_DEGREES = 8.f;

    // Light and Medium add to the amount, Heavy and Full set it; each plays its haptic impact.
    void Shake(DeviceShakeType type);

    float Amount() const { return _amount; }
    float Influence() const { return _influence; }

protected:
    void OnFrame() override;

private:
    float _amount = 0;
    float _influence = 0;
};
