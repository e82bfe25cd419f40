#include "foundation/RegisterTypes.h"

#include "engine/scene/SceneManager.h"
#include "foundation/audio/RegisterAudioTypes.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "foundation/input/RegisterInputTypes.h"
#include "localisation/LocalizerCore.h"
#include "localisation/RegisterTypes.h"
#include "pet/RegisterPetTypes.h"
#include "screens/RegisterScreenTypes.h"
#include "world/RegisterWorldTypes.h"

void RegisterGameTypes()
{
    RegisterFoundationTypes();
    RegisterInputTypes();
    RegisterAudioTypes();
    RegisterLocalisationTypes();
    RegisterPetTypes();
    RegisterScreenTypes();
    RegisterWorldTypes();

    RegisterFoundationStartupHooks();
    // The term table is checked, and the system language picked on a first run, before any scene.
    engine::SceneManager::RegisterStartupHook(engine::StartupPhase::BeforeSceneLoad, [] { Brackle::Localisation::LocalizerCore::Initialize(); });
}
