#pragma once

// The HUD manager and its canvas components, by the names the scene data uses.
void RegisterHudOverlayTypes();
