#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"

void RegisterArcadeTypes()
{
}
