/*
 * Registers the end screen, the selector screen, its list and its list icon with the type
 * registry, each under a string equal to its class name, so that they can be found by name.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/gameselect/GameEndScreen.h"
#include "screens/gameselect/GameSelectorScreen.h"
#include "screens/gameselect/GameSelectorScreenList.h"
#include "screens/gameselect/GameSelectorScreenListIcon.h"

void RegisterGameSelectTypes()
{
    engine::TypeRegistry::Register<GameEndScreen>("GameEndScreen");
    engine::TypeRegistry::Register<GameSelectorScreen>("GameSelectorScreen");
    engine::TypeRegistry::Register<GameSelectorScreenList>("GameSelectorScreenList");
    engine::TypeRegistry::Register<GameSelectorScreenListIcon>("GameSelectorScreenListIcon");
}
