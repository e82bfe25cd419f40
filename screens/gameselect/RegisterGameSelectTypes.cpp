#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/gameselect/GameEndScreen.h"

void RegisterGameSelectTypes()
{
    engine::TypeRegistry::Register<GameEndScreen>("GameEndScreen");
}
