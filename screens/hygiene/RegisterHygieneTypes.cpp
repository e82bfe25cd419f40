/*
 * Registers the bath and toilet screens by name, so the engine's type registry knows both.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/hygiene/HygieneScreen.h"
#include "screens/hygiene/PoopScreen.h"

void RegisterHygieneTypes()
{
    engine::TypeRegistry::Register<HygieneScreen>("HygieneScreen");
    engine::TypeRegistry::Register<PoopScreen>("PoopScreen");
}
