#pragma once

#include "engine/render/Forward.h"
#include "engine/render/ImageEffect.h"

#include <memory>
#include <string>

// The drop-shadow image effect of a device's screen camera: after the camera has drawn, its picture
// passes through this effect's material, which casts a shadow of the ink onto the background. The
// settings switch it on and off through the screen renderer.
class ScreenDropShadow : public engine::ImageEffect {
public:
    static constexpr float DEFAULT_STRENGTH = 0.175f;

    float Strength() const { return _strength; }
    // Re-applies the strength to the material at once.
    void SetStrength(float strength);
    // Made from the shader on first use, with the strength applied.
    engine::Material* Material();

    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnDestroy() override;

private:
    void ApplyStrength();

    std::string _shader;
    float _strength = DEFAULT_STRENGTH;
    std::unique_ptr<engine::Material> _material;
};
