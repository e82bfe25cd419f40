#pragma once

#include "engine/render/Forward.h"
#include "engine/render/ImageEffect.h"

#include <array>
#include <memory>

// The motion-blur image effect of a device's screen camera: each picture keeps `_blurAmount` of the
// pictures before it. The settings switch it on and off through the screen renderer; switched off, it
// forgets its history, so switching it on again starts from a sharp picture.
class ScreenMotionBlur : public engine::ImageEffect {
public:
    ScreenMotionBlur();
    ~ScreenMotionBlur() override;

    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    float _blurAmount = 0.4f;
    std::unique_ptr<engine::Material> _material;
    // Two pictures that take turns: the last result and the one being made.
    std::array<std::unique_ptr<engine::RenderTexture>, 2> _history;
    int _current = 0;
    bool _hasHistory = false;
};
