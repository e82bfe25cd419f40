#pragma once

// Registers the localisation component types with the engine's type registry; called once at start-up.
void RegisterLocalisationTypes();
