#pragma once

// Starts a run at the devices instead of the launch road (--skip-launch; scripts and tests that play
// the devices): the main scene is the first scene, the consent step runs as the start scene runs it,
// and play starts as soon as the main scene is up, as a tap on the title's Play would start it.
// Call before the first scene loads; answers the first scene's build index.
int SkipLaunch();
