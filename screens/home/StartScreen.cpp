/*
 * Waits for a broadcast battery tab pull, then runs a timed intro that ends in egg selection. The
 * pull is heard through a global message carrying a device index, so each screen filters for its
 * own device. Two routines run side by side: one keeps the timing, the flags and the navigation,
 * the other only raises the fader. The device flags are put back at the end of the intro, on exit
 * and on destruction, whichever comes first.
 */
#include "screens/home/StartScreen.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/messaging/Messenger.h"
#include "pet/camera/DeviceCameraTarget.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"

#include <array>

namespace {

constexpr float INTRO_START_DELAY = 0.5f;
// At 0.1 seconds a step the fader is opaque 0.4 seconds after the fade starts, well before the
// intro leaves the screen.
constexpr std::array<float, 5> FADE_STEPS { 0.2f, 0.4f, 0.6f, 0.8f, 1.f };
constexpr float FADE_STEP_TIME = 0.1f;
constexpr float CAMERA_MOVE_TIME = 0.3f;

} // namespace

void StartScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    if (engine::ui::CanvasGroup* fader = _faderPanel.Get())
        fader->gameObject().SetActive(false);
    Messenger::DeviceView_BatteryTabPulled.Join({ this, &StartScreen::OnBatteryTabPulled });
    _isListening = true;
}

void StartScreen::OnDestroyed()
{
    // Left only if joined: a screen destroyed before its first frame never registered. The handler
    // holds this screen's address, so it must not stay in the global message after the screen is
    // gone.
    if (_isListening)
        Messenger::DeviceView_BatteryTabPulled.Leave({ this, &StartScreen::OnBatteryTabPulled });
    _isListening = false;
    _flags.Restore();
    AbstractScreen::OnDestroyed();
}

void StartScreen::OnScreenExit()
{
    AbstractScreen::OnScreenExit();
    _flags.Restore();
}

void StartScreen::OnBatteryTabPulled(int deviceIndex)
{
    ::Device* device = Device();
    // Drops pulls of other devices and repeated pulls of this one; the flag is never cleared, so
    // the intro runs at most once per screen object.
    if (!device || deviceIndex != device->Index() || _hasStartedIntro)
        return;
    _hasStartedIntro = true;
    StartRoutine(IntroRoutine());
}

engine::Routine StartScreen::IntroRoutine()
{
    if (::Device* device = Device()) {
        _flags.DisableInput(*device);
        _flags.DisableDeviceChange(*device);
    }
    co_await WaitForSeconds(INTRO_START_DELAY);
    AudioManager::PlaySFX("device_start");
    // Started without being awaited, so the fade takes no time from the waits below. From the pull
    // to egg selection it is 0.5 + 1 + 1 = 2.5 seconds.
    StartRoutine(FadeRoutine());
    co_await WaitForSeconds(1.f);
    PlayerData::Data().SetProgressFlag(ProgressFlag::Ready_For_Device_Buttons);
    co_await WaitForSeconds(1.f);
    // Input and device changes come back before the camera moves and the next screen opens. The
    // device is looked up again below because it may have gone during the waits.
    _flags.Restore();
    ::Device* device = Device();
    if (!device)
        co_return;
    if (DeviceCameraTarget* camera = device->Camera())
        camera->MoveTo(CameraRegionID::Home, CAMERA_MOVE_TIME, Easing::Type::CubicOut);
    if (AbstractScreenManager* screens = device->Screen())
        screens->GoToScreen(Screens::Egg_Select);
}

engine::Routine StartScreen::FadeRoutine()
{
    engine::ui::CanvasGroup* fader = _faderPanel.Get();
    if (!fader)
        co_return;
    fader->gameObject().SetActive(true);
    fader->SetAlpha(0);
    for (float alpha : FADE_STEPS) {
        if (engine::ui::CanvasGroup* group = _faderPanel.Get())
            group->SetAlpha(alpha);
        co_await WaitForSeconds(FADE_STEP_TIME);
    }
}

void StartScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_faderPanel", _faderPanel);
}
