#pragma once

#include "engine/render/Forward.h"

#include <glm/glm.hpp>

// The device model's shaders, registered with the renderer under these names:
// - "ZofZof/DeviceSkin": the lit body in "_MainTex" x "_Color", darkened with "_PoopColor" where the
//   poop mask "_PoopTexture" (red channel, read through UV2; white, that is clean, by default) is
//   below "_PoopThresshold".
// - "ZofZof/DeviceShadow": the flat, see-through drop shadow in "_Color".
class DeviceShaders {
public:
    static constexpr const char* SKIN = "ZofZof/DeviceSkin";
    static constexpr const char* SHADOW = "ZofZof/DeviceShadow";
    // The shared drop-shadow material asset.
    static constexpr const char* SHADOW_MATERIAL_PATH = "Devices/mat_device_shadow";
    // The skin shader's default "_PoopColor".
    static constexpr glm::vec4 POOP_COLOR { 0.36f, 0.24f, 0.12f, 1 };

    // Registers both shaders; again in a new run, once in the same run.
    static void Register();

    // The shared material of the drop shadows of device bodies and battery tabs: the one a shadow
    // manager installed for the run, else the shared asset (null, logged, when it is missing).
    static engine::Material* DeviceShadowMaterial();
    // A shadow manager's own material, or null to go back to the asset.
    static void SetDeviceShadowMaterial(engine::Material* material);
};
