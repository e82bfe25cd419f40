/*
 * Draws a device's screen into a texture: it points the screen camera at a square render texture
 * and keeps the camera's effects in step with the settings. OnCreated finds the effects that sit
 * on the camera, Setup makes the texture and subscribes to settings changes, and OnDestroyed takes
 * both links back. Setup may run again without making a second texture or subscription.
 */
#include "screens/framework/ScreenRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/Canvas.h"
#include "foundation/settings/SettingsData.h"
#include "screens/framework/ScreenMotionBlur.h"
#include "screens/widgets/ScreenDropShadow.h"

#include <typeinfo>

namespace {

// Below this density the screen texture is seen small enough to need filtered mip levels; above it
// its texels stay sharp.
constexpr float TRILINEAR_BELOW_DPI = 100;

} // namespace

ScreenRenderer::ScreenRenderer() = default;

ScreenRenderer::~ScreenRenderer() = default;

engine::ImageEffect* ScreenRenderer::Ramp() const { return _ramp.Get(); }

engine::Camera* ScreenRenderer::Camera() const { return _camera.Get(); }

// An authored ramp is kept; otherwise the first component whose class is exactly ImageEffect is
// taken. The typeid test matters because a derived effect such as ScreenMotionBlur would pass a
// dynamic_cast and be mistaken for the ramp.
void ScreenRenderer::OnCreated()
{
    AbstractBehaviour::OnCreated();
    engine::Camera* camera = _camera.Get();
    if (!camera)
        return;
    _dropShadow = engine::Ref<ScreenDropShadow>(camera->gameObject().GetComponent<ScreenDropShadow>());
    if (!_ramp) {
        // The ramp is the plain material effect on the camera, beside the shadow and the blur.
        for (const auto& component : camera->gameObject().Components())
            if (component && typeid(*component) == typeid(engine::ImageEffect)) {
                _ramp = engine::Ref<engine::ImageEffect>(static_cast<engine::ImageEffect*>(component.get()));
                break;
            }
    }
}

void ScreenRenderer::Setup()
{
    if (!_renderTexture) {
        _renderTexture = std::make_unique<engine::RenderTexture>(RENDER_SIZE, RENDER_SIZE, 0);
        _renderTexture->SetName(gameObject().Name() + " Screen");
        _renderTexture->SetUseMipMap(true);
        _renderTexture->SetAutoGenerateMips(true);
        _renderTexture->SetWrapMode(engine::TextureWrapMode::Clamp);
        // The screen is seen zoomed far larger than its texture: its pixels stay whole blocks.
        _renderTexture->SetMagnifiesNearest(true);
    }
    // Outside the creation block, so each Setup picks the filter for the current density. At 96
    // dpi it is Trilinear; at exactly 100 it is Point, as the comparison is strict.
    _renderTexture->SetFilterMode(engine::Screen::dpi() < TRILINEAR_BELOW_DPI ? engine::FilterMode::Trilinear : engine::FilterMode::Point);
    if (engine::Camera* camera = _camera.Get())
        camera->SetTargetTexture(_renderTexture.get());

    if (!_followsSettings) {
        SettingsData::Data().OnSettingsChangedEvent.Join({ this, &ScreenRenderer::ApplySettings });
        _followsSettings = true;
    }
    // The event only tells of later changes, so the present settings are applied once by hand.
    ApplySettings();
}

void ScreenRenderer::SetActive(bool active)
{
    if (engine::Camera* camera = _camera.Get())
        camera->gameObject().SetActive(active);
}

float ScreenRenderer::DropShadowStrength() const
{
    const ScreenDropShadow* shadow = _dropShadow.Get();
    return shadow ? shadow->Strength() : 0.f;
}

void ScreenRenderer::SetDropShadowStrength(float strength)
{
    if (ScreenDropShadow* shadow = _dropShadow.Get())
        shadow->SetStrength(strength);
}

// Switches the effects held in the authored fields. The strength methods above use _dropShadow
// instead, which OnCreated finds on the camera.
void ScreenRenderer::ApplySettings()
{
    const SettingsData& settings = SettingsData::Data();
    if (ScreenDropShadow* shadow = _dropShadowEffect.Get())
        shadow->SetEnabled(settings.DeviceScreenDropShadowEnabled());
    if (engine::ImageEffect* blur = _motionBlurEffect.Get())
        blur->SetEnabled(settings.DeviceScreenMotionBlurEnabled());
}

void ScreenRenderer::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    // The screens draw dark ink on white; the screen material maps white to the background colour.
    if (engine::Camera* camera = _camera.Get())
        camera->SetBackgroundColor(glm::vec4(1));
}

void ScreenRenderer::OnDestroyed()
{
    if (_followsSettings) {
        SettingsData::Data().OnSettingsChangedEvent.Leave({ this, &ScreenRenderer::ApplySettings });
        _followsSettings = false;
    }
    // The camera must not keep a pointer to a texture this object owns. The comparison leaves
    // alone a camera that has since been given another target.
    if (engine::Camera* camera = _camera.Get(); camera && camera->targetTexture() == _renderTexture.get())
        camera->SetTargetTexture(nullptr);
    AbstractBehaviour::OnDestroyed();
}

void ScreenRenderer::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_camera", _camera);
    visitor.Field("_canvas", _canvas);
    visitor.Field("_dropShadowEffect", _dropShadowEffect);
    visitor.Field("_motionBlurEffect", _motionBlurEffect);
    visitor.Field("_ramp", _ramp);
}
