#pragma once

namespace engine {

// Registers the animation components (Animator, PlayableDirector, ParticleSystem) by name.
void RegisterAnimTypes();

} // namespace engine
