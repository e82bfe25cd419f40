#pragma once

// The HUD's read-outs, item rows and goal checklist.
void RegisterHudPanelTypes();
