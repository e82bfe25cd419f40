/*
 * Registers the care screen, its action entries and the list that holds them with the engine's
 * type registry.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/care/CareScreen.h"
#include "screens/care/CareScreenAction.h"

void RegisterCareTypes()
{
    engine::TypeRegistry::Register<CareScreen>("CareScreen");
    engine::TypeRegistry::Register<CareScreenAction>("CareScreenAction");
    engine::TypeRegistry::Register<CareScreenActionsList>("CareScreenActionsList");
}
