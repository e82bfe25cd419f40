/*
 * Drives a screen's life from Enter through per-frame and focus hooks to Exit, and offers shared
 * routines for pixel counts and refusals. The exited flag gates the frame loop, refocusing and a
 * second Exit. The device is found lazily among the parents, and focus, help and the creature
 * lookups all go through it.
 */
#include "screens/framework/AbstractScreen.h"

#include "engine/core/Time.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/PlayerInput.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceDataContainer.h"
#include "screens/framework/PanelSetters.h"
#include "screens/framework/TextMessages.h"

#include <cmath>

::Device* AbstractScreen::Device()
{
    // A failed lookup is not kept, so a screen asked before it sits under a device searches again
    // on the next call.
    if (!_device)
        _device = engine::Ref<::Device>(gameObject().GetComponentInParent<::Device>(true));
    return _device.Get();
}

CreatureDataContainer* AbstractScreen::CreatureRecord() const
{
    // Device() only caches the lookup.
    ::Device* device = const_cast<AbstractScreen*>(this)->Device();
    DeviceDataContainer* data = device ? device->Data() : nullptr;
    return data ? &data->CreatureRecord() : nullptr;
}

CreatureManager* AbstractScreen::CreatureDisplay() const
{
    ::Device* device = const_cast<AbstractScreen*>(this)->Device();
    return device ? device->CreatureDisplay() : nullptr;
}

bool AbstractScreen::IsFocused()
{
    const ::Device* device = Device();
    return device && device->IsActive();
}

void AbstractScreen::FocusScreen()
{
    if (!_hasBeenFocused) {
        // Set before the hook, so a FocusScreen call from inside it does not run the first-time
        // hook again.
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
    // Any hook may leave the screen, so the exited flag is read again before each following hook.
    if (!_hasExited && IsFocused())
        OnScreenUpdate();
    const float now = static_cast<float>(engine::Time::RealTimeSinceStart());
    // With the last run at 5.0, a frame at 5.9 is skipped and one at 6.02 runs. The stored time
    // then becomes 6.02, not 6.0, so late frames push the later runs back.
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

void AbstractScreen::Enter()
{
    OnScreenEnter();
    // A screen that left again while entering (it opened another) keeps the button for the next one.
    if (_hasExited || HelpMessage() == TextMessageID::None)
        return;
    if (::Device* device = Device()) {
        device->HelpCallback.Join({ this, &AbstractScreen::HelpPressed });
        _helpJoined = true;
    }
}

void AbstractScreen::Exit()
{
    if (_hasExited)
        return;
    // Set before OnScreenExit, so an Exit call made from within that hook returns at once.
    _hasExited = true;
    OnScreenExit();
    // Leaves only what Enter joined; a screen without a help message, or one that left while
    // entering, never joined.
    if (::Device* device = Device(); device && _helpJoined)
        device->HelpCallback.Leave({ this, &AbstractScreen::HelpPressed });
    _helpJoined = false;
}

void AbstractScreen::OnHelp() { TextMessages::PlayMessage(HelpMessage()); }

engine::Routine AbstractScreen::CountPixels(engine::Ref<engine::ui::Text> text, int from, int to, int steps, PixelCount pace)
{
    for (int i = pace.showsStart ? 0 : 1; i <= steps; ++i) {
        // From 10 to 25 in 4 steps this shows 10, 13 (13.75), 17 (17.5), 21 (21.25) and 25. Steps
        // must be above zero, as it is the divisor.
        const float shown = static_cast<float>(from) + static_cast<float>(to - from) * static_cast<float>(i) / static_cast<float>(steps);
        SetText(text, std::to_string(static_cast<int>(std::trunc(shown))));
        AudioManager::PlaySFX(pace.sound);
        co_await WaitForSeconds(pace.stepSeconds);
    }
}

engine::Routine AbstractScreen::BlinkTooFewPixels(engine::Ref<engine::ui::CanvasGroup> fader)
{
    AudioManager::PlaySFX("ui_unable");
    for (int blink = 0; blink < 3; ++blink) {
        SetAlpha(fader, 1);
        co_await WaitForSeconds(0.25f);
        // Each blink ends hidden, so after the three, 1.5 seconds in all, the fader stays at 0.
        SetAlpha(fader, 0);
        co_await WaitForSeconds(0.25f);
    }
}
