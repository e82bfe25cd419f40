/*
 * Registers the food screen, its items, groups and lists in the engine's type registry, each under
 * a string equal to its class name.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/food/FoodScreen.h"
#include "screens/food/FoodScreenItem.h"

void RegisterFoodTypes()
{
    engine::TypeRegistry::Register<FoodScreen>("FoodScreen");
    engine::TypeRegistry::Register<FoodScreenItem>("FoodScreenItem");
    engine::TypeRegistry::Register<FoodScreenItemsList>("FoodScreenItemsList");
    engine::TypeRegistry::Register<FoodScreenGroup>("FoodScreenGroup");
    engine::TypeRegistry::Register<FoodScreenGroupsList>("FoodScreenGroupsList");
}
