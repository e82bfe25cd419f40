#pragma once

// Registers the scene-level components of world/ with the engine's type registry, so that scene
// files can name them.
void RegisterWorldTypes();
