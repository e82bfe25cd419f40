#pragma once

// The HUD's button components, by the names the scene data uses.
void RegisterHudButtonTypes();
