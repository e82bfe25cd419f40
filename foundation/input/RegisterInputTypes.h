#pragma once

// Registers the input component of the game ("PlayerInput") with the type registry.
void RegisterInputTypes();
