#pragma once

// The modal windows' component types.
void RegisterHudModalTypes();
