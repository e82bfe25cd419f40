/*
 * Keeps an orthographic camera matched to the screen's pixels, either filling the screen or
 * drawing into a small texture. Setters store a value and call UpdateDependencies, which clamps
 * the settings, rebuilds the texture and places its rectangle. CalculateSize then derives the
 * camera's size from the same settings. Update repeats the first step when the screen size changes
 * and the second on each call.
 */
#include "world/camera/Camera2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

Camera2D::Camera2D() = default;

// The camera may outlive this component, so it must let go of the texture before the member is
// destroyed. A target set by someone else is left alone.
Camera2D::~Camera2D()
{
    if (engine::Camera* driven = _camera.Get(); driven && driven->targetTexture() == _renderTexture.get())
        driven->SetTargetTexture(nullptr);
}

void Camera2D::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("_renderMode", _renderMode);
    visitor.Field("_scaleMode", _scaleMode);
    visitor.Field("_width", _width);
    visitor.Field("_height", _height);
    visitor.Field("_scaleWidth", _scaleWidth);
    visitor.Field("_scaleHeight", _scaleHeight);
    visitor.Field("_zoom", _zoom);
    visitor.Field("_pixelsPerUnit", _pixelsPerUnit);
    // Loaded values skip the setters, so they are clamped here; the texture waits for Awake.
    if (visitor.IsReading())
        Validate();
}

engine::Texture2D& Camera2D::BACKGROUND_TEXTURE()
{
    // Created on the first call and never deleted, so the reference stays valid.
    static engine::Texture2D* texture = [] {
        auto* made = new engine::Texture2D(1, 1);
        made->SetPixel(0, 0, { 0, 0, 0, 255 });
        made->SetFilterMode(engine::FilterMode::Point);
        made->Apply(false);
        return made;
    }();
    return *texture;
}

// As with the other setters, the texture and rectangle change at once, but the orthographic size
// follows at the next CalculateSize, normally in Update.
void Camera2D::SetRenderMode(RenderMode mode)
{
    _renderMode = mode;
    UpdateDependencies();
}

void Camera2D::SetScaleMode(ScaleMode mode)
{
    _scaleMode = mode;
    UpdateDependencies();
}

void Camera2D::SetWidth(int width)
{
    _width = width;
    UpdateDependencies();
}

void Camera2D::SetHeight(int height)
{
    _height = height;
    UpdateDependencies();
}

void Camera2D::SetScaleWidth(int width)
{
    _scaleWidth = width;
    UpdateDependencies();
}

void Camera2D::SetScaleHeight(int height)
{
    _scaleHeight = height;
    UpdateDependencies();
}

void Camera2D::SetZoom(int zoom)
{
    _zoom = zoom;
    UpdateDependencies();
}

void Camera2D::SetPixelsPerUnit(int pixelsPerUnit)
{
    _pixelsPerUnit = pixelsPerUnit;
    UpdateDependencies();
}

int Camera2D::ScreenWidth() const { return _scaleMode == ScaleMode::Auto ? engine::Screen::width() : _scaleWidth; }

// Manual mode changes only the size calculation; UpdateDependencies still places the rectangle by
// the real screen.
int Camera2D::ScreenHeight() const { return _scaleMode == ScaleMode::Auto ? engine::Screen::height() : _scaleHeight; }

engine::Camera* Camera2D::camera()
{
    if (!_camera)
        _camera = engine::Ref(gameObject().GetComponent<engine::Camera>());
    return _camera.Get();
}

// Keeps the texture from having an empty side and CalculateSize from dividing by a zoom of 0.
// Pixels per unit is not clamped; CalculateSize returns early when it is not positive.
void Camera2D::Validate()
{
    _width = std::max(1, _width);
    _height = std::max(1, _height);
    _zoom = std::max(1, _zoom);
}

void Camera2D::UpdateDependencies()
{
    BACKGROUND_TEXTURE();
    Validate();
    engine::Camera* driven = camera();
    // Detach first: the reset below destroys the texture, and the camera would be left pointing at
    // it.
    if (driven && driven->targetTexture()) {
        driven->targetTexture()->Release();
        driven->SetTargetTexture(nullptr);
    }
    _renderTexture.reset();
    if (_renderMode == RenderMode::Rect) {
        const float width = static_cast<float>(_zoom * _width);
        const float height = static_cast<float>(_zoom * _height);
        // A 256 x 256 picture at zoom 3 on a 1920 x 1080 screen is 768 pixels wide and high and
        // starts at x = 960 - 384 = 576, y = 540 - 384 = 156.
        _screenRect = { static_cast<float>(engine::Screen::width() / 2) - width * 0.5f,
            static_cast<float>(engine::Screen::height() / 2) - height * 0.5f, width, height };
        // The texture has the unzoomed size; zoom only enlarges the rectangle it is drawn into.
        _renderTexture = std::make_unique<engine::RenderTexture>(_width, _height, 24);
        _renderTexture->SetFilterMode(engine::FilterMode::Point);
        if (driven)
            driven->SetTargetTexture(_renderTexture.get());
    } else {
        _screenRect = { 0.f, 0.f, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()) };
    }
}

void Camera2D::CalculateSize()
{
    engine::Camera* driven = camera();
    if (!driven || _pixelsPerUnit <= 0)
        return;
    driven->SetOrthographic(true);
    // A negative near plane also shows what lies behind the camera: near 0.3 and far 1000 become
    // -1000 and 1000. The check then fails, so later calls leave it alone.
    if (driven->nearClipPlane() > 0)
        driven->SetNearClipPlane(-driven->farClipPlane());
    const float base = static_cast<float>(ScreenHeight()) * 0.5f / static_cast<float>(_pixelsPerUnit);
    // Orthographic size is half the visible height in world units. With height 1080 and 100 pixels
    // per unit base is 5.4, and zoom 2 makes it 2.7 in Full mode. In Rect mode the screen height
    // cancels out: a 256 pixel texture gives 1.28.
    if (_renderMode == RenderMode::Full)
        driven->SetOrthographicSize(base / static_cast<float>(_zoom));
    else
        driven->SetOrthographicSize(base * static_cast<float>(_height) / static_cast<float>(ScreenHeight()));
}

void Camera2D::Awake()
{
    // This has to come first, because it clamps the zoom that CalculateSize divides by.
    UpdateDependencies();
    CalculateSize();
}

void Camera2D::Update()
{
    // The last sizes start at 0, so the first Update rebuilds once more after Awake.
    if (engine::Screen::width() != _lastScreenWidth || engine::Screen::height() != _lastScreenHeight)
        UpdateDependencies();
    _lastScreenWidth = engine::Screen::width();
    _lastScreenHeight = engine::Screen::height();
    CalculateSize();
}
