#pragma once

// Registers the sound components of the game ("AudioSfxGroup", "ZofZofAudioManager",
// "ZofZofMusicController") with the type registry.
void RegisterAudioTypes();
