#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <memory>

class ScreenDropShadow;

// Draws a device's screen: the device's own orthographic screen camera renders the screen canvas into
// a RENDER_SIZE x RENDER_SIZE texture, the main texture of the device's screen material. The screen
// renders only while the camera's object is on; while it is off the texture keeps its last picture.
class ScreenRenderer : public AbstractBehaviour {
public:
    ScreenRenderer();
    ~ScreenRenderer() override;

    // The screens lay out their content within a square of this many screen units.
    static constexpr int VIRTUAL_SIZE = 64;
    // The side of the render texture in texels.
    static constexpr int RENDER_SIZE = 128;

    // Called once by the screen manager's set-up: makes the render texture, targets the camera at it
    // and follows the image-effect settings until the renderer is destroyed.
    void Setup();
    // Switches the screen camera's object on or off.
    void SetActive(bool active);

    // Null before Setup.
    engine::RenderTexture* RenderTexture() const { return _renderTexture.get(); }
    // The gradient-ramp colour effect on the camera, or null when the camera has none.
    engine::ImageEffect* Ramp() const;
    engine::Camera* Camera() const;
    // The drop shadow's strength; 0 when the camera has no drop shadow.
    float DropShadowStrength() const;
    void SetDropShadowStrength(float strength);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    // The drop shadow and the motion blur are enabled exactly while their settings hold.
    void ApplySettings();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<ScreenDropShadow> _dropShadowEffect;
    engine::Ref<ScreenDropShadow> _dropShadow;
    engine::Ref<engine::ImageEffect> _motionBlurEffect;
    engine::Ref<engine::ImageEffect> _ramp;
    std::unique_ptr<engine::RenderTexture> _renderTexture;
    bool _followsSettings = false;
};
