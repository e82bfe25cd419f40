#pragma once

// Registers the component types of every game subsystem; the program and the tests that load the
// game's scenes call it once for each run.
void RegisterGameTypes();

// The run's wiring: fills the slots through which the lower subsystems reach the higher ones and
// adds the start-up hooks. The program calls it once for each run, after RegisterGameTypes.
void WireGameRun();
