#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

#include <glm/glm.hpp>

#include <memory>

// A pixel-exact orthographic camera: PixelsPerUnit screen pixels per world unit at zoom 1. In Rect mode
// it renders into a Width x Height texture meant to be drawn centred on the screen, Zoom times enlarged.
class Camera2D final : public engine::Component {
public:
    enum class RenderMode : int { Full = 0, Rect = 1 };
    enum class ScaleMode : int { Auto = 0, Manual = 1 };

    Camera2D();
    ~Camera2D() override;

    void Fields(engine::FieldVisitor& visitor) override;

    // A 1 x 1 black texture shared by every instance (the bars around the Rect mode's picture).
    static engine::Texture2D& BACKGROUND_TEXTURE();

    RenderMode CurrentRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    ScaleMode CurrentScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode mode);
    int Width() const { return _width; }
    void SetWidth(int width);
    int Height() const { return _height; }
    void SetHeight(int height);
    int ScaleWidth() const { return _scaleWidth; }
    void SetScaleWidth(int width);
    int ScaleHeight() const { return _scaleHeight; }
    void SetScaleHeight(int height);
    int Zoom() const { return _zoom; }
    void SetZoom(int zoom);
    int PixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(int pixelsPerUnit);

    // The screen size in Auto mode, the scale size in Manual mode.
    int ScreenWidth() const;
    int ScreenHeight() const;

    engine::Camera* camera();
    // Where the render texture goes on the screen, in pixels (x, y, width, height).
    const glm::vec4& ScreenRect() const { return _screenRect; }
    engine::RenderTexture* renderTexture() const { return _renderTexture.get(); }

    // Makes the Rect mode's texture again (or drops it in Full mode) and places it on the screen.
    void UpdateDependencies();
    // Makes the camera orthographic at the pixel-exact size.
    void CalculateSize();
    // Width, height and zoom are at least 1.
    void Validate();

protected:
    void Awake() override;
    void Update() override;

private:
    RenderMode _renderMode = RenderMode::Full;
    ScaleMode _scaleMode = ScaleMode::Auto;
    int _width = 256;
    int _height = 256;
    int _scaleWidth = 1920;
    int _scaleHeight = 1280;
    int _zoom = 1;
    int _pixelsPerUnit = 100;

    engine::Ref<engine::Camera> _camera;
    glm::vec4 _screenRect { 0 };
    int _lastScreenWidth = 0;
    int _lastScreenHeight = 0;
    std::unique_ptr<engine::RenderTexture> _renderTexture;
};
