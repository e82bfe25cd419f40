/*
 * Registers the two school mini-game screens with the engine's type registry, each under its own
 * class name.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/minigames/school/SchoolApplesGameScreen.h"
#include "screens/minigames/school/SchoolMathGameScreen.h"

void RegisterSchoolTypes()
{
    engine::TypeRegistry::Register<SchoolMathGameScreen>("SchoolMathGameScreen");
    engine::TypeRegistry::Register<SchoolApplesGameScreen>("SchoolApplesGameScreen");
}
