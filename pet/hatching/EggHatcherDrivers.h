#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// Counts frames in which any of the screen's device's buttons went down (one a frame, however many
// buttons); each press shakes the device lightly.
class AbstractEggHatcher::ButtonDriver final : public AbstractEggHatcher::AbstractDriver {
public:
    ButtonDriver(std::int32_t targetPresses, std::function<void()> onComplete);

    EggHatcherInputMode InputMode() const override { return EggHatcherInputMode::Button_Any; }
    void OnUpdate(AbstractEggHatcher& hatcher) override;

    std::int32_t CurrentPresses() const { return _currentPresses; }

private:
    std::int32_t _currentPresses = 0;
    std::int32_t _targetPresses;
};

// Adds up the time a held input lasts. The accumulator grows by the frame time over the target and is
// compared with the target again, so a target of T needs T x T seconds of input (the eggs are tuned
// to that).
class TimedInputDriver : public AbstractEggHatcher::AbstractDriver {
public:
    TimedInputDriver(float targetInputTime, std::function<void()> onComplete);

    void OnUpdate(AbstractEggHatcher& hatcher) override;

protected:
    // Whether the input is held this frame.
    virtual bool IsInputHeld() const = 0;

private:
    float _currentInputTime = 0;
    float _targetInputTime;
};

// Progresses while the phone is being shaken.
class AbstractEggHatcher::ShakeDriver final : public TimedInputDriver {
public:
    using TimedInputDriver::TimedInputDriver;

    EggHatcherInputMode InputMode() const override { return EggHatcherInputMode::Shake; }

protected:
    bool IsInputHeld() const override;
};

// Progresses while the microphone hears noise.
class AbstractEggHatcher::MicDriver final : public TimedInputDriver {
public:
    using TimedInputDriver::TimedInputDriver;

    EggHatcherInputMode InputMode() const override { return EggHatcherInputMode::Microphone; }

protected:
    bool IsInputHeld() const override;
};
