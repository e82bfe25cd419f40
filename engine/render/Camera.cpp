/*
 * Keeps the list of enabled cameras and turns a camera's pose, lens settings and target into a
 * pixel rectangle, matrices and conversions between world, viewport and screen positions. The
 * pixel rectangle gives the aspect ratio unless that is overridden, and the ratio feeds the
 * projection. These getters compare their inputs with cached ones at each call, so a changed
 * setting needs no reset, but even a const read may write members. Viewport positions run from 0
 * to 1 across the rectangle, screen positions are in pixels, and z in both is the distance along
 * the view direction.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/render/AssetField.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// The pointers are not owned: a camera must take itself out before it is gone.
std::vector<Camera*>& Listed()
{
    static RunLocal<std::vector<Camera*>> cameras;
    return *cameras;
}

} // namespace

Camera::Camera() = default;

// Covers a camera destroyed while still listed. One that is not listed leaves the list untouched.
Camera::~Camera()
{
    if (_listed)
        std::erase(Listed(), this);
}

// With several tagged cameras the one enabled first wins. Disabling and enabling a camera again
// moves it to the back, which can change the answer.
Camera* Camera::main()
{
    for (Camera* camera : Listed())
        if (camera->gameObject().CompareTag("MainCamera"))
            return camera;
    return nullptr;
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the iterators.
const std::vector<Camera*>& Camera::allCameras() { return Listed(); }

void Camera::OnEnable()
{
    // The flag keeps a camera from being listed twice when OnEnable is repeated.
    if (!_listed) {
        Listed().push_back(this);
        _listed = true;
    }
}

void Camera::OnDisable()
{
    if (_listed) {
        std::erase(Listed(), this);
        _listed = false;
    }
}

void Camera::OnDestroy() { OnDisable(); }

glm::ivec2 Camera::TargetSize() const
{
    if (RenderTexture* target = _targetTexture.Get())
        return { target->width(), target->height() };
    return { Screen::width(), Screen::height() };
}

const glm::ivec4& Camera::pixelRect() const
{
    glm::ivec2 target = TargetSize();
    if (target == _pixelRectTarget && _rect == _pixelRectSource)
        return _pixelRect;
    _pixelRectTarget = target;
    _pixelRectSource = _rect;
    glm::vec2 size = target;
    glm::vec4 clamped;
    clamped.x = std::clamp(_rect.x, 0.0f, 1.0f);
    clamped.y = std::clamp(_rect.y, 0.0f, 1.0f);
    // The far edges are clamped, not the size, so the part outside the target is cut off. On an
    // 800x600 target, the rect (0.5, 0, 0.75, 1) ends at 1 instead of 1.25 and becomes x 400,
    // width 400, height 600.
    clamped.z = std::clamp(_rect.x + _rect.z, 0.0f, 1.0f) - clamped.x;
    clamped.w = std::clamp(_rect.y + _rect.w, 0.0f, 1.0f) - clamped.y;
    int x = static_cast<int>(std::lround(clamped.x * size.x));
    int y = static_cast<int>(std::lround(clamped.y * size.y));
    // At least one pixel remains even for an empty rect, since aspect() and the screen conversions
    // divide by these sizes.
    int width = std::max(1, static_cast<int>(std::lround(clamped.z * size.x)));
    int height = std::max(1, static_cast<int>(std::lround(clamped.w * size.y)));
    _pixelRect = { x, y, width, height };
    return _pixelRect;
}

float Camera::aspect() const
{
    if (_aspectOverride > 0)
        return _aspectOverride;
    glm::ivec4 pixels = pixelRect();
    return static_cast<float>(pixels.z) / static_cast<float>(pixels.w);
}

const glm::mat4& Camera::worldToCameraMatrix() const
{
    // Versions count every change of any transform, so an equal one means the same pose.
    const Transform& pose = transform();
    std::uint64_t version = pose.Version();
    if (version == _viewVersion)
        return _worldToCamera;
    _viewVersion = version;
    // The camera's pose without scale, inverted, then z negated: GL's eye space looks down -Z.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), pose.position()) * glm::mat4_cast(pose.rotation());
    // For an unrotated camera at the origin, a point at (0, 0, 5) gets eye z = -5.
    // WorldToViewportPoint negates it again to return the distance 5.
    _worldToCamera = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
    return _worldToCamera;
}

const glm::mat4& Camera::projectionMatrix() const
{
    float ratio = aspect();
    // Must hold every value MakeProjection uses; a lens setting left out here would keep returning
    // the old matrix after it changes.
    const std::array<float, 6> source { _orthographic ? 1.0f : 0.0f, _fieldOfView, _orthographicSize, _nearClipPlane, _farClipPlane,
        ratio };
    // Compared bit for bit: a value that compares equal but is not (-0, NaN) must not reuse the matrix.
    if (_hasProjection && std::memcmp(source.data(), _projectionSource.data(), sizeof(source)) == 0)
        return _projection;
    _projectionSource = source;
    _hasProjection = true;
    _projection = MakeProjection(ratio);
    return _projection;
}

// The list is rebuilt only when ImageEffect::Serial() moves, so any change to the effects must
// move it to be seen here.
const std::vector<Ref<ImageEffect>>& Camera::imageEffects() const
{
    if (_effectsSerial != ImageEffect::Serial()) {
        _effectsSerial = ImageEffect::Serial();
        _effects.clear();
        for (ImageEffect* effect : gameObject().GetComponents<ImageEffect>())
            _effects.emplace_back(effect);
    }
    return _effects;
}

glm::mat4 Camera::MakeProjection(float ratio) const
{
    if (_orthographic) {
        float halfHeight = _orthographicSize;
        // The orthographic size is half the visible height: size 5 at a ratio of 2 shows 20 by 10
        // units.
        float halfWidth = halfHeight * ratio;
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, _nearClipPlane, _farClipPlane);
    }
    // Perspective divides by the near distance and by the gap between the planes, so near is kept
    // above zero and far slightly beyond it.
    float nearPlane = std::max(_nearClipPlane, 1e-4f);
    return glm::perspective(glm::radians(_fieldOfView), ratio, nearPlane, std::max(_farClipPlane, nearPlane * 1.001f));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const
{
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective, w is the eye distance; a point level with the camera has w near 0 and skips
    // the division. Behind the camera z is negative and x and y come out mirrored.
    glm::vec3 ndc = std::abs(clip.w) > 1e-12f ? glm::vec3(clip) / clip.w : glm::vec3(clip);
    return { ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z };
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    glm::vec3 viewport = WorldToViewportPoint(world);
    glm::ivec4 pixels = pixelRect();
    return { pixels.x + viewport.x * pixels.z, pixels.y + viewport.y * pixels.w, viewport.z };
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const
{
    // A point at eye distance z along the view direction through the viewport position.
    glm::vec2 ndc(viewport.x * 2 - 1, viewport.y * 2 - 1);
    glm::vec3 eye;
    if (_orthographic) {
        float halfHeight = _orthographicSize;
        eye = glm::vec3(ndc.x * halfHeight * aspect(), ndc.y * halfHeight, viewport.z);
    } else {
        // Half the visible height at distance 1. At 60 degrees it is about 0.577, so at distance
        // 10 the top edge lies 5.77 units above the axis.
        float tangent = std::tan(glm::radians(_fieldOfView) * 0.5f);
        eye = glm::vec3(ndc.x * tangent * aspect() * viewport.z, ndc.y * tangent * viewport.z, viewport.z);
    }
    const Transform& pose = transform();
    // `eye` has +Z forward like the transform, so the z flip of worldToCameraMatrix() is not
    // needed. Scale is left out in both.
    return pose.position() + pose.rotation() * eye;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const
{
    glm::ivec4 pixels = pixelRect();
    return ViewportToWorldPoint({ (screen.x - pixels.x) / pixels.z, (screen.y - pixels.y) / pixels.w, screen.z });
}

// Orthographic rays run parallel from the near plane; perspective rays start at the camera's
// position and fan out.
Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const
{
    glm::vec3 nearPoint = ViewportToWorldPoint({ viewport, _nearClipPlane });
    if (_orthographic)
        return Ray(nearPoint, transform().forward());
    return Ray(transform().position(), ViewportToWorldPoint({ viewport, 1.0f }) - transform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const
{
    glm::ivec4 pixels = pixelRect();
    Ray ray = ViewportPointToRay({ (screen.x - pixels.x) / pixels.z, (screen.y - pixels.y) / pixels.w });
    // Moves the start to the near plane. A slanted ray needs more travel: with near 0.3 and a
    // direction advancing 0.5 along forward per unit, it starts 0.6 along. The lower bound
    // prevents division by zero.
    if (!_orthographic)
        ray.origin = ray.GetPoint(_nearClipPlane / std::max(glm::dot(ray.direction, transform().forward()), 1e-6f));
    return ray;
}

void Camera::Render() { RenderPipeline::RenderCamera(*this); }

// The aspect override and the cached values are not visited, so a visitor does not carry them
// over.
void Camera::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("_orthographic", _orthographic);
    visitor.Field("_fieldOfView", _fieldOfView);
    visitor.Field("_orthographicSize", _orthographicSize);
    visitor.Field("_nearClipPlane", _nearClipPlane);
    visitor.Field("_farClipPlane", _farClipPlane);
    visitor.Field("_clearFlags", _clearFlags);
    visitor.Field("_backgroundColor", _backgroundColor);
    visitor.Field("_depth", _depth);
    visitor.Field("_cullingMask", _cullingMask);
    visitor.Field("_rect", _rect);
    VisitAsset(visitor, "_targetTexture", _targetTexture);
}

} // namespace engine
