/*
 * Passes the camera's picture through a material that is built only when first needed. The
 * strength lives in a field, so it can be set before the material exists and is handed over once
 * it does.
 */
#include "screens/widgets/ScreenDropShadow.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "screens/framework/ScreenShaders.h"

void ScreenDropShadow::SetStrength(float strength)
{
    _strength = strength;
    ApplyStrength();
}

engine::Material* ScreenDropShadow::Material()
{
    if (!_material) {
        // An empty _shader selects the built-in drop-shadow shader.
        _material = std::make_unique<engine::Material>(_shader.empty() ? ScreenShaders::DROP_SHADOW : _shader);
        _material->SetName("ScreenDropShadow");
        // Must follow the assignment of _material, because ApplyStrength skips a null one.
        ApplyStrength();
    }
    return _material.get();
}

void ScreenDropShadow::ApplyStrength()
{
    if (_material)
        _material->SetFloat("_Strength", _strength);
}

void ScreenDropShadow::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination)
{
    engine::Graphics::Blit(&source, destination, Material());
}

void ScreenDropShadow::OnDestroy() { _material.reset(); }

void ScreenDropShadow::Fields(engine::FieldVisitor& visitor)
{
    engine::ImageEffect::Fields(visitor);
    visitor.Field("_shader", _shader);
    visitor.Field("_strength", _strength);
}
