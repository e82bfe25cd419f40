/*
 * Registers the egg selection screen and its carousel entry as types by name, together with the
 * entry's recolour shader.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/eggselect/EggSelectScreen.h"
#include "screens/eggselect/EggSelectScreenEgg.h"

void RegisterEggSelectTypes()
{
    engine::TypeRegistry::Register<EggSelectScreen>("EggSelectScreen");
    engine::TypeRegistry::Register<EggSelectScreenEgg>("EggSelectScreenEgg");
    EggSelectScreenEgg::RegisterShader();
}
