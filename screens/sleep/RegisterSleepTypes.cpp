/*
 * Makes HomeSleepScreen known to the type registry under its name.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/sleep/HomeSleepScreen.h"

void RegisterSleepTypes() { engine::TypeRegistry::Register<HomeSleepScreen>("HomeSleepScreen"); }
