/*
 * Turns button presses and held input into driver progress. Each update adds to a private count or
 * time and passes the ratio to SetProgress, which completes the driver at 1.
 */
#include "pet/hatching/EggHatcherDrivers.h"

#include "engine/core/Time.h"
#include "foundation/input/PlayerInput.h"
#include "pet/device/Device.h"
#include "pet/hatching/EggHatcherScreen.h"

#include <algorithm>

// At least one press, so the division in OnUpdate never meets zero.
AbstractEggHatcher::ButtonDriver::ButtonDriver(std::int32_t targetPresses, std::function<void()> onComplete)
    : AbstractDriver(std::move(onComplete))
    , _targetPresses(std::max(targetPresses, 1))
{
}

void AbstractEggHatcher::ButtonDriver::OnUpdate(AbstractEggHatcher& hatcher)
{
    EggHatcherScreen* screen = hatcher.Screen();
    ::Device* device = screen ? screen->HatcherDevice() : nullptr;
    // Without a device the presses counted so far are kept.
    if (!device)
        return;
    using Button = PlayerInput::Button;
    if (device->GetButtonDown(Button::Left) || device->GetButtonDown(Button::Right) || device->GetButtonDown(Button::Center)) {
        device->Shake(Device::ShakeType::Light);
        ++_currentPresses;
    }
    SetProgress(static_cast<float>(_currentPresses) / static_cast<float>(_targetPresses));
}

TimedInputDriver::TimedInputDriver(float targetInputTime, std::function<void()> onComplete)
    : AbstractDriver(std::move(onComplete))
    , _targetInputTime(targetInputTime > 0 ? targetInputTime : 1.f)
{
}

void TimedInputDriver::OnUpdate(AbstractEggHatcher&)
{
    // Pauses keep the time gathered. With target 2, a second of input adds 0.5 here and 0.25 to
    // the progress, so the driver completes after four seconds.
    if (IsInputHeld())
        _currentInputTime += engine::Time::DeltaTime() / _targetInputTime;
    SetProgress(_currentInputTime / _targetInputTime);
}

bool AbstractEggHatcher::ShakeDriver::IsInputHeld() const { return PlayerInput::IsShaking(); }

bool AbstractEggHatcher::MicDriver::IsInputHeld() const { return PlayerInput::MicrophoneIsDetectingNoise(); }
