/*
 * Keeps one record of sky, ambient and fog settings behind static accessors. Getters, setters,
 * Reset() and Fields() all reach that record through Current(), so they work on the same values.
 * Setters store what they are given: they check no range and don't compare one field with another.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/RunLocal.h"
#include "engine/render/AssetField.h"

namespace engine {

namespace {

// These initialisers are the one place the defaults are written: a new record starts from them and
// Reset() goes back to them.
struct Settings {
    Ref<Material> skybox;
    AmbientMode ambientMode = AmbientMode::Flat;
    glm::vec4 ambientLight { 0.2f, 0.2f, 0.2f, 1 };
    bool fog = false;
    FogMode fogMode = FogMode::Exponential;
    glm::vec4 fogColor { 0.5f, 0.5f, 0.5f, 1 };
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    float fogDensity = 0.01f;
};

Settings& Current()
{
    // A function-local static is built on the first call, so the settings don't depend on the
    // order in which source files initialise their globals.
    static RunLocal<Settings> settings;
    return *settings;
}

} // namespace

Material* RenderSettings::skybox() { return Current().skybox.Get(); }
void RenderSettings::SetSkybox(Material* material) { Current().skybox = Ref<Material>(material); }
AmbientMode RenderSettings::ambientMode() { return Current().ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode mode) { Current().ambientMode = mode; }
glm::vec4 RenderSettings::ambientLight() { return Current().ambientLight; }
void RenderSettings::SetAmbientLight(const glm::vec4& color) { Current().ambientLight = color; }
bool RenderSettings::fog() { return Current().fog; }
void RenderSettings::SetFog(bool enabled) { Current().fog = enabled; }
FogMode RenderSettings::fogMode() { return Current().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { Current().fogMode = mode; }
glm::vec4 RenderSettings::fogColor() { return Current().fogColor; }
void RenderSettings::SetFogColor(const glm::vec4& color) { Current().fogColor = color; }
float RenderSettings::fogStartDistance() { return Current().fogStartDistance; }
void RenderSettings::SetFogStartDistance(float distance) { Current().fogStartDistance = distance; }
float RenderSettings::fogEndDistance() { return Current().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float distance) { Current().fogEndDistance = distance; }
float RenderSettings::fogDensity() { return Current().fogDensity; }
void RenderSettings::SetFogDensity(float density) { Current().fogDensity = density; }

// Assigns a whole new record, so a field added to Settings is reset with no change here; Fields()
// does need a line for it.
void RenderSettings::Reset() { Current() = Settings {}; }

void RenderSettings::Fields(FieldVisitor& visitor)
{
    // The fields of the live record are passed on directly, bypassing the setters.
    Settings& settings = Current();
    // The sky is a Ref to a material rather than a plain value, so it goes through VisitAsset
    // instead of Field.
    VisitAsset(visitor, "skybox", settings.skybox);
    visitor.Field("ambientMode", settings.ambientMode);
    visitor.Field("ambientLight", settings.ambientLight);
    visitor.Field("fog", settings.fog);
    visitor.Field("fogMode", settings.fogMode);
    visitor.Field("fogColor", settings.fogColor);
    visitor.Field("fogStartDistance", settings.fogStartDistance);
    visitor.Field("fogEndDistance", settings.fogEndDistance);
    visitor.Field("fogDensity", settings.fogDensity);
}

} // namespace engine
