/*
 * Registers the home screens and the menu icon with the type registry, each under a string equal
 * to its class name; renaming a class does not rename its key.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/home/FailScreen.h"
#include "screens/home/HomeEggScreen.h"
#include "screens/home/HomeScreen.h"
#include "screens/home/HomeScreenIcon.h"
#include "screens/home/StartScreen.h"

void RegisterHomeTypes()
{
    engine::TypeRegistry::Register<StartScreen>("StartScreen");
    engine::TypeRegistry::Register<HomeScreen>("HomeScreen");
    engine::TypeRegistry::Register<HomeScreenIcon>("HomeScreenIcon");
    engine::TypeRegistry::Register<HomeEggScreen>("HomeEggScreen");
    engine::TypeRegistry::Register<FailScreen>("FailScreen");
}
