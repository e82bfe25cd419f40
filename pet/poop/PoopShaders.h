#pragma once

// The shaders of the poop folder, registered with the renderer under these names:
// - "ZofZof/Bubble": a see-through soap bubble, clearer in the middle and brighter at its rim, tinted
//   with "_Color" and "_RimColor" over "_MainTex"; as "_PopValue" goes from 0 to 1 it swells and
//   fades out.
class PoopShaders {
public:
    static constexpr const char* BUBBLE = "ZofZof/Bubble";
    // The bubble material asset the bubble template names.
    static constexpr const char* BUBBLE_MATERIAL_PATH = "Devices/mat_bubble";

    // Registers the shaders once in each run.
    static void Register();
};
