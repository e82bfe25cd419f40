#pragma once

// Registers the devices' and creatures' component types with the engine's type registry; called once
// from RegisterGameTypes.
void RegisterPetTypes();
