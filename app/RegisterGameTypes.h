#pragma once

// Registers the component types and start-up hooks of every game subsystem and fills the slots
// through which the lower subsystems reach the higher ones; app/ calls it once for each run.
void RegisterGameTypes();
