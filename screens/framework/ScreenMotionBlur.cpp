/*
 * Blends each incoming picture with the previous result and shows the blend, which then becomes
 * the history for the next one. Two textures alternate so that the blend never reads the texture
 * it writes. Textures and material are made on first use, and a cleared history flag makes the
 * next picture start afresh.
 */
#include "screens/framework/ScreenMotionBlur.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "screens/framework/ScreenShaders.h"

ScreenMotionBlur::ScreenMotionBlur() = default;

ScreenMotionBlur::~ScreenMotionBlur() = default;

void ScreenMotionBlur::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination)
{
    const int width = source.width();
    const int height = source.height();
    // Both pictures are always made together at one size, so testing the first covers both.
    if (!_history[0] || _history[0]->width() != width || _history[0]->height() != height) {
        for (auto& picture : _history)
            picture = std::make_unique<engine::RenderTexture>(width, height, 0);
        _hasHistory = false;
    }
    if (!_material) {
        _material = std::make_unique<engine::Material>(ScreenShaders::MOTION_BLUR);
        _material->SetName("ScreenMotionBlur");
        // The effect's material, as for any image effect, so whoever looks at a camera's effects
        // (a benchmark's floor) finds it.
        SetMaterial(_material.get());
    }
    engine::RenderTexture& previous = *_history[_current];
    engine::RenderTexture& next = *_history[1 - _current];
    // With no earlier result, the source itself serves as history, so the first blend mixes the
    // picture with itself.
    if (!_hasHistory) {
        engine::Graphics::Blit(&source, &previous);
        _hasHistory = true;
    }
    _material->SetFloat("_BlurAmount", _blurAmount);
    _material->SetTexture("_History", &previous);
    engine::Graphics::Blit(&source, &next, _material.get());
    engine::Graphics::Blit(&next, destination);
    // With _current 0 this call read picture 0 and wrote picture 1; the next call reads picture 1.
    _current = 1 - _current;
}

void ScreenMotionBlur::OnDisable() { _hasHistory = false; }

void ScreenMotionBlur::OnDestroy()
{
    _material.reset();
    for (auto& picture : _history)
        picture.reset();
}

void ScreenMotionBlur::Fields(engine::FieldVisitor& visitor)
{
    engine::ImageEffect::Fields(visitor);
    visitor.Field("_blurAmount", _blurAmount);
}
