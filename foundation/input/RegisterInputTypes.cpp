/*
 * Makes PlayerInput known to the type registry under its name.
 */
#include "foundation/input/RegisterInputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "foundation/input/PlayerInput.h"

void RegisterInputTypes() { engine::TypeRegistry::Register<PlayerInput>("PlayerInput"); }
