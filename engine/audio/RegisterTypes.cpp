/*
 * Ties the AudioSource class to its name in the type registry.
 */
#include "engine/audio/RegisterTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine::audio {

void RegisterTypes() { TypeRegistry::Register<AudioSource>("AudioSource"); }

} // namespace engine::audio
