/*
 * Makes the idle-love screen known to the type registry by name.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/idlelove/IdleLoveScreen.h"

void RegisterIdleLoveTypes() { engine::TypeRegistry::Register<IdleLoveScreen>("IdleLoveScreen"); }
