#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"

class CreatureDataContainer;
class Device;

// The base of every device screen. It turns the frame loop into the screen hooks below; a screen
// overrides the hooks it needs. A screen's state lives only in its copy: the screen manager makes a
// fresh copy of the template each time the screen opens and destroys it when the screen is left.
// Hooks stop once the screen has been left, although the copy exists until the end of that frame.
class AbstractScreen : public AbstractBehaviour {
public:
    // The owning device, looked up once among the screen's parents and then kept; null outside a device.
    ::Device* Device();
    // The first time only OnScreenFocusedForFirstTime; then the buttons pressed before are forgotten and
    // OnScreenFocused runs.
    void FocusScreen();
    // Opens the home screen that fits the creature's state.
    virtual void ReturnToHomeScreen();

protected:
    // The owning device's creature record; null outside a device or before its data is loaded.
    CreatureDataContainer* Creature() const;

    // Each frame, in this order: OnUpdate; OnScreenUpdate while the device is focused; then, once at
    // least a second of real time has passed since they last ran (the stored time starts at 0),
    // OnUpdateEverySecond and, while focused, OnScreenUpdateEverySecond.
    void OnFrame() override;
    // Regaining the application's focus focuses the screen of the focused device.
    void OnAppFocus(bool focusStatus) override;

    virtual void OnScreenFocusedForFirstTime() { }
    virtual void OnScreenFocused() { }
    virtual void OnUpdate() { }
    virtual void OnScreenUpdate() { }
    virtual void OnUpdateEverySecond() { }
    virtual void OnScreenUpdateEverySecond() { }
    // Once, right after the copy is made and placed under the device's main panel.
    virtual void OnScreenEnter() { }
    // Once, when the screen is left (another screen opens or the device is cleared).
    virtual void OnScreenExit() { }

private:
    friend class ScreenManager;

    bool IsFocused();
    // Called by the screen manager: OnScreenEnter, OnScreenExit.
    void Enter();
    void Exit();

    engine::Ref<::Device> _device;
    bool _hasBeenFocused = false;
    bool _hasExited = false;
    float _previousSecondsUpdateTime = 0;
};
