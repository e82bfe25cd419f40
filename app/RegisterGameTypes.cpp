#include "app/RegisterGameTypes.h"

#include "app/SaveProblemOverlay.h"
#include "app/ServiceWiring.h"
#include "data/save/PlayerDataPlayRecord.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "foundation/audio/RegisterAudioTypes.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "foundation/input/RegisterInputTypes.h"
#include "hud/RegisterHudTypes.h"
#include "hud/buttons/RegisterHudButtonTypes.h"
#include "hud/buttons/UIBackgroundCameraPanel.h"
#include "hud/modals/RegisterHudModalTypes.h"
#include "hud/overlay/RegisterHudOverlayTypes.h"
#include "hud/panels/RegisterHudPanelTypes.h"
#include "localisation/LocalizerCore.h"
#include "localisation/LocalizerTermLookup.h"
#include "localisation/RegisterTypes.h"
#include "pet/RegisterPetTypes.h"
#include "phone/RegisterPhoneTypes.h"
#include "screens/RegisterScreenTypes.h"
#include "services/RegisterServiceTypes.h"
#include "services/permissions/VantryPermissionRequester.h"
#include "world/BackgroundManager.h"
#include "world/RegisterWorldTypes.h"

namespace {

// Answers for the slots of the lower subsystems; they hold no state of their own.
PlayerDataPlayRecord playRecord;
LocalizerTermLookup termLookup;
VantryPermissionRequester permissionRequester;

} // namespace

void RegisterGameTypes()
{
    RegisterFoundationTypes();
    RegisterInputTypes();
    RegisterAudioTypes();
    RegisterLocalisationTypes();
    RegisterPetTypes();
    RegisterScreenTypes();
    RegisterHudTypes();
    RegisterHudButtonTypes();
    RegisterHudOverlayTypes();
    RegisterHudPanelTypes();
    RegisterHudModalTypes();
    RegisterWorldTypes();
    RegisterPhoneTypes();
    engine::TypeRegistry::Register<SaveProblemOverlay>("SaveProblemOverlay");
    RegisterServiceTypes();
}

void WireGameRun()
{
    PlayRecord::Install(&playRecord);
    TermLookup::Install(&termLookup);
    PermissionRequester::Install(&permissionRequester);
    InstallServices();
    UIBackgroundCameraPanel::IsViewingBackground = [] {
        const BackgroundManager* manager = BackgroundManager::Instance();
        return manager && manager->IsViewingBackground();
    };

    RegisterFoundationStartupHooks();
    // The term table is checked, and the system language picked on a first run, before any scene.
    engine::SceneManager::RegisterStartupHook(
        engine::StartupPhase::BeforeSceneLoad, [] { Brackle::Localisation::LocalizerCore::Initialize(); });
    // Until the HUD shows it, the player hears of saves that fail from an overlay of its own.
    engine::SceneManager::RegisterStartupHook(engine::StartupPhase::AfterSceneLoad, [] { SaveProblemOverlay::Create(); });
    RegisterServiceStartupHooks();
}
