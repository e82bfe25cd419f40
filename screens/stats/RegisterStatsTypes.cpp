/*
 * Registers StatsScreen in the type registry under its own name.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/stats/StatsScreen.h"

void RegisterStatsTypes() { engine::TypeRegistry::Register<StatsScreen>("StatsScreen"); }
