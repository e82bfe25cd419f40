#include "screens/framework/AbstractScreen.h"

#include "engine/core/Time.h"
#include "foundation/input/PlayerInput.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceDataContainer.h"

::Device* AbstractScreen::Device()
{
    if (!_device)
        _device = engine::Ref<::Device>(gameObject().GetComponentInParent<::Device>(true));
    return _device.Get();
}

CreatureDataContainer* AbstractScreen::Creature() const
{
    // Device() only caches the lookup.
    ::Device* device = const_cast<AbstractScreen*>(this)->Device();
    DeviceDataContainer* data = device ? device->Data() : nullptr;
    return data ? &data->Creature() : nullptr;
}

bool AbstractScreen::IsFocused()
{
    const ::Device* device = Device();
    return device && device->IsActive();
}

void AbstractScreen::FocusScreen()
{
    if (!_hasBeenFocused) {
        _hasBeenFocused = true;
        OnScreenFocusedForFirstTime();
    }
    PlayerInput::ClearButtons();
    OnScreenFocused();
}

void AbstractScreen::ReturnToHomeScreen()
{
    if (::Device* device = Device())
        if (AbstractScreenManager* screen = device->Screen())
            screen->GoToScreen(Screens::Home);
}

void AbstractScreen::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (_hasExited)
        return;
    OnUpdate();
    if (!_hasExited && IsFocused())
        OnScreenUpdate();
    const float now = static_cast<float>(engine::Time::RealTimeSinceStart());
    if (_hasExited || now - _previousSecondsUpdateTime < 1.f)
        return;
    OnUpdateEverySecond();
    if (!_hasExited && IsFocused())
        OnScreenUpdateEverySecond();
    _previousSecondsUpdateTime = now;
}

void AbstractScreen::OnAppFocus(bool focusStatus)
{
    AbstractBehaviour::OnAppFocus(focusStatus);
    if (focusStatus && !_hasExited && IsFocused())
        FocusScreen();
}

void AbstractScreen::Enter() { OnScreenEnter(); }

void AbstractScreen::Exit()
{
    if (_hasExited)
        return;
    _hasExited = true;
    OnScreenExit();
}
