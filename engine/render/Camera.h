#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/render/Forward.h"
#include "engine/render/RenderTexture.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A viewpoint that draws the renderers on the layers of its culling mask, into its target render
// texture or the screen. It looks down its transform's +Z with +Y up. The render system draws every
// enabled camera on an active object once per frame, lowest depth first; Render() draws one now.
// Screen points are in pixels of the camera's target, origin bottom-left; their z is the distance
// from the camera along its view direction.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" on an active object, or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float fieldOfView() const { return _fieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float orthographicSize() const { return _orthographicSize; } // half the visible height
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    // Width over height: the pixel rect's unless set explicitly.
    float aspect() const;
    void SetAspect(float aspect) { _aspectOverride = aspect; }
    void ResetAspect() { _aspectOverride = 0; }

    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    const glm::vec4& backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const glm::vec4& color) { _backgroundColor = color; }
    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    // Bit n set: renderers on layer n are drawn.
    std::uint32_t cullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    // The normalised viewport (x, y, width, height) within the target.
    const glm::vec4& rect() const { return _rect; }
    void SetRect(const glm::vec4& rect) { _rect = rect; }

    RenderTexture* targetTexture() const { return _targetTexture.Get(); }
    void SetTargetTexture(RenderTexture* texture) { _targetTexture = Ref<RenderTexture>(texture); }

    // The viewport in target pixels (x, y, width, height) and its size.
    const glm::ivec4& pixelRect() const;
    int pixelWidth() const { return pixelRect().z; }
    int pixelHeight() const { return pixelRect().w; }

    // Both are worked out again only when what they depend on has changed.
    const glm::mat4& worldToCameraMatrix() const;
    const glm::mat4& projectionMatrix() const;

    // The image effects on this camera's object in component order, enabled or not.
    const std::vector<Ref<ImageEffect>>& imageEffects() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // Draws this camera now (whether enabled or not); nothing without a graphics context.
    void Render();

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    glm::ivec2 TargetSize() const;
    glm::mat4 MakeProjection(float ratio) const;

    bool _orthographic = false;
    float _fieldOfView = 60;
    float _orthographicSize = 5;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
    float _aspectOverride = 0;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    glm::vec4 _backgroundColor { 0.19f, 0.30f, 0.47f, 0 };
    float _depth = 0;
    std::uint32_t _cullingMask = 0xffffffffu;
    glm::vec4 _rect { 0, 0, 1, 1 };
    Ref<RenderTexture> _targetTexture;
    bool _listed = false;

    // What the cached values were worked out from; a change of any of it works them out again.
    mutable glm::ivec2 _pixelRectTarget { -1 };
    mutable glm::vec4 _pixelRectSource { -1 };
    mutable glm::ivec4 _pixelRect { 0 };
    mutable std::uint64_t _viewVersion = 0;
    mutable glm::mat4 _worldToCamera { 1 };
    mutable std::array<float, 6> _projectionSource {};
    mutable bool _hasProjection = false;
    mutable glm::mat4 _projection { 1 };
    mutable std::uint64_t _effectsSerial = 0;
    mutable std::vector<Ref<ImageEffect>> _effects;
};

} // namespace engine
