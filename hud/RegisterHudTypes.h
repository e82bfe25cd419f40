#pragma once

// Registers the HUD's component types (dialogue boxes, text messages, inline-icon texts).
void RegisterHudTypes();
