#include "foundation/RegisterTypes.h"

#include "foundation/core/RegisterFoundationTypes.h"

void RegisterGameTypes()
{
    RegisterFoundationTypes();
    RegisterFoundationStartupHooks();
}
