/*
 * Makes MuscleNPC known to the type registry under its name.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/npc/MuscleNPC.h"

void RegisterNpcTypes() { engine::TypeRegistry::Register<MuscleNPC>("MuscleNPC"); }
