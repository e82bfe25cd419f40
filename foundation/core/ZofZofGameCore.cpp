#include "foundation/core/ZofZofGameCore.h"

#include "engine/core/Time.h"
#include "foundation/core/PlayRecord.h"
#include "foundation/platform/Vibrator.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/scenes/ZofZofLoadingScreen.h"
#include "foundation/settings/SettingsData.h"

namespace {

void ForceCloudSave()
{
    if (PlayRecord* record = PlayRecord::Installed())
        record->ForceCloudSave();
}

} // namespace

void ZofZofGameCore::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // A duplicate core is on its way out; it must not apply the settings a second time.
    if (gameObject().IsDestroyRequested())
        return;
    SceneLoader::AddLoadingScreen(
        { std::string(ZofZofLoadingScreen::LOADING_SCREEN_KEY), std::string(ZofZofLoadingScreen::LOADING_SCREEN_PATH) });
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    // The screen is kept awake by the program itself, which owns the window (engine::input::KeepScreenAwake).
    Vibrator::SetIsEnabled(SettingsData::Data().VibrationEnabled());
}

void ZofZofGameCore::OnAppPause(bool pauseStatus)
{
    AbstractBehaviour::OnAppPause(pauseStatus);
    // The first pause or resume comes with the start-up itself; a push then would only repeat the load.
    if (!isFirstPause)
        ForceCloudSave();
    isFirstPause = false;
}

void ZofZofGameCore::OnAppQuit()
{
    AbstractBehaviour::OnAppQuit();
    // A desktop quits without a pause first; this is the pending copy's last chance to leave.
    ForceCloudSave();
}
