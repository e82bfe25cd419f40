/*
 * Registers the map screen and its concrete place nodes with the type registry, each under a
 * string equal to its class name.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/map/MapScreen.h"
#include "screens/map/MapScreenArcadeNode.h"
#include "screens/map/MapScreenDinerNode.h"
#include "screens/map/MapScreenGraveyardNode.h"
#include "screens/map/MapScreenGymNode.h"
#include "screens/map/MapScreenHomeNode.h"
#include "screens/map/MapScreenHospitalNode.h"
#include "screens/map/MapScreenSchoolNode.h"

void RegisterMapTypes()
{
    using engine::TypeRegistry;
    // The names are plain literals, so renaming a class does not change the name it is registered
    // under. The abstract node base has no entry; only the concrete places do.
    TypeRegistry::Register<MapScreen>("MapScreen");
    TypeRegistry::Register<MapScreenHomeNode>("MapScreenHomeNode");
    TypeRegistry::Register<MapScreenDinerNode>("MapScreenDinerNode");
    TypeRegistry::Register<MapScreenHospitalNode>("MapScreenHospitalNode");
    TypeRegistry::Register<MapScreenSchoolNode>("MapScreenSchoolNode");
    TypeRegistry::Register<MapScreenGraveyardNode>("MapScreenGraveyardNode");
    TypeRegistry::Register<MapScreenArcadeNode>("MapScreenArcadeNode");
    TypeRegistry::Register<MapScreenGymNode>("MapScreenGymNode");
}
