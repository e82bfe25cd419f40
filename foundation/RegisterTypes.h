#pragma once

// Registers the game's component types with the engine's type registry; called once from app/.
void RegisterGameTypes();
