#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/framework/ScreenManager.h"

void RegisterScreenTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<ScreenManager>("ScreenManager");
}
