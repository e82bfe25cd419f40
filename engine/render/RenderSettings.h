#pragma once

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

// Global render settings shared by every camera: the sky, flat ambient light and fog.
class RenderSettings {
public:
    // The sky drawn by cameras that clear with the skybox (null: their background colour).
    static Material* skybox();
    static void SetSkybox(Material* material);

    static AmbientMode ambientMode();
    static void SetAmbientMode(AmbientMode mode);
    static glm::vec4 ambientLight();
    static void SetAmbientLight(const glm::vec4& color);

    static bool fog();
    static void SetFog(bool enabled);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static glm::vec4 fogColor();
    static void SetFogColor(const glm::vec4& color);
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    static float fogDensity();
    static void SetFogDensity(float density);

    // Back to the defaults: no sky, flat ambient 0.2 grey, fog off (exponential, 0.01, 0..300, grey).
    static void Reset();

    // The settings as a record ("skybox", "ambientMode", "ambientLight", "fog", "fogMode", "fogColor",
    // "fogStartDistance", "fogEndDistance", "fogDensity"), for a scene file's "renderSettings".
    static void Fields(FieldVisitor& visitor);
};

} // namespace engine
