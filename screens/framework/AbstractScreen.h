#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "data/vocabulary/TextMessageID.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// The base of every device screen. It turns the frame loop into the screen hooks below; a screen
// overrides the hooks it needs. A screen's state lives only in its copy: the screen manager makes a
// fresh copy of the template each time the screen opens and destroys it when the screen is left.
// Hooks stop once the screen has been left, although the copy exists until the end of that frame.
//
// Each chore has one place:
// - Set up what the screen borrows from the device (the creature display, device flags, listeners on
//   the device or the bus) in OnScreenEnter or on the first frame, and give it back in OnScreenExit.
// - A copy can also be destroyed without being left (the device is cleared, the scene unloads), so
//   whatever must be given back in every case is held by a guard (DeviceFlagsGuard, a release called
//   from both OnScreenExit and OnDestroyed) rather than undone in OnDestroyed alone.
// - The device's help button is the base's: a screen names its message in HelpMessage and, only if
//   pressing help must do more, overrides OnHelp.
// - Routines wait for the reward doubler with `co_await` on a Doubler::Answer, pay pixels with
//   CountPixels and refuse a purchase with BlinkTooFewPixels.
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
    CreatureDataContainer* CreatureRecord() const;
    // The owning device's creature display (the creature drawn over the panels); null outside a device.
    CreatureManager* CreatureDisplay() const;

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

    // The message the device's help button plays while this screen shows; None leaves the button
    // without effect here.
    virtual TextMessageID HelpMessage() const { return TextMessageID::None; }
    // The help button was pressed while this screen shows: plays HelpMessage again and again, viewed
    // or not.
    virtual void OnHelp();

    // Counts the pixels shown in `text` from `from` to `to` in `steps` even steps (each shown value
    // rounded toward zero), one sound and `stepSeconds` per step; `showsStart` also shows `from` as
    // the first step.
    struct PixelCount {
        const char* sound = "ui_next";
        float stepSeconds = 0.2f;
        bool showsStart = true;
    };
    engine::Routine CountPixels(engine::Ref<engine::ui::Text> text, int from, int to, int steps, PixelCount pace);
    engine::Routine CountPixels(engine::Ref<engine::ui::Text> text, int from, int to, int steps)
    {
        return CountPixels(std::move(text), from, to, steps, PixelCount {});
    }
    // The refusal of a purchase the purse cannot pay: the "ui_unable" sound and three blinks of the
    // cost's fader (a quarter second on, a quarter second off).
    engine::Routine BlinkTooFewPixels(engine::Ref<engine::ui::CanvasGroup> fader);

private:
    friend class ScreenManager;

    bool IsFocused();
    // Called by the screen manager: OnScreenEnter, OnScreenExit, with the help button joined between.
    void Enter();
    void Exit();
    void HelpPressed() { OnHelp(); }

    engine::Ref<::Device> _device;
    bool _hasBeenFocused = false;
    bool _hasExited = false;
    bool _helpJoined = false;
    float _previousSecondsUpdateTime = 0;
};
