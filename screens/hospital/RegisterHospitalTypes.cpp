/*
 * Puts the hospital and graveyard screens into the engine's type registry, each under its own
 * class name.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/hospital/GraveyardScreen.h"
#include "screens/hospital/HospitalScreen.h"

void RegisterHospitalTypes()
{
    engine::TypeRegistry::Register<HospitalScreen>("HospitalScreen");
    engine::TypeRegistry::Register<GraveyardScreen>("GraveyardScreen");
}
