/*
 * Ties each concrete sound component to the string name the type registry knows it by; the
 * AbstractAudioGroup base is not registered itself.
 */
#include "foundation/audio/RegisterAudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "foundation/audio/AudioSfxGroup.h"
#include "foundation/audio/ZofZofAudioManager.h"
#include "foundation/audio/ZofZofMusicController.h"

void RegisterAudioTypes()
{
    engine::TypeRegistry::Register<AudioSfxGroup>("AudioSfxGroup");
    engine::TypeRegistry::Register<ZofZofAudioManager>("ZofZofAudioManager");
    engine::TypeRegistry::Register<ZofZofMusicController>("ZofZofMusicController");
}
