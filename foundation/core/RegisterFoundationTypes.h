#pragma once

// Registers the foundation's component types (core, scenes, sequencing, extensions) by name.
void RegisterFoundationTypes();

// Registers the foundation's start-up hooks with the scene manager: before the first scene, the scene
// table is installed and GameCore::Load runs. Registers them once per process.
void RegisterFoundationStartupHooks();
