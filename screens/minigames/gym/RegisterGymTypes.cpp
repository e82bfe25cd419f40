/*
 * Registers the four gym mini-game screens with the engine's type registry, each under a string
 * equal to its class name; the string and the template argument have to be changed together.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/minigames/gym/GymJumpingGameScreen.h"
#include "screens/minigames/gym/GymLiftingGameScreen.h"
#include "screens/minigames/gym/GymStretchingGameScreen.h"
#include "screens/minigames/gym/GymSwimmingGameScreen.h"

void RegisterGymTypes()
{
    engine::TypeRegistry::Register<GymLiftingGameScreen>("GymLiftingGameScreen");
    engine::TypeRegistry::Register<GymStretchingGameScreen>("GymStretchingGameScreen");
    engine::TypeRegistry::Register<GymSwimmingGameScreen>("GymSwimmingGameScreen");
    engine::TypeRegistry::Register<GymJumpingGameScreen>("GymJumpingGameScreen");
}
