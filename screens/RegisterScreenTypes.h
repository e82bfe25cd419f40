#pragma once

// Registers the device screens' component types with the engine's type registry; called once from
// RegisterGameTypes.
void RegisterScreenTypes();
