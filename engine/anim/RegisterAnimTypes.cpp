/*
 * Ties each animation component class to the string that TypeRegistry knows it by, so the string
 * stays independent of the C++ name.
 */
#include "engine/anim/RegisterAnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes()
{
    TypeRegistry::Register<Animator>("Animator");
    TypeRegistry::Register<PlayableDirector>("PlayableDirector");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem");
}

} // namespace engine
