/*
 * Runs a capture as a routine over several frames: it renders the camera, waits a frame, reads the
 * pixels into a new texture, then waits for a job to write the PNG. _state keeps a second capture
 * out meanwhile. The routine's exits go through Finish, which sets Ready and answers the caller,
 * and OnDisabled does the same for a capture cut short by its object going inactive.
 */
#include "world/photo/CameraPictureCompositor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriteJob.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

engine::Ref<CameraPictureCompositor>& Registered()
{
    static engine::RunLocal<engine::Ref<CameraPictureCompositor>> instance;
    return *instance;
}

} // namespace

CameraPictureCompositor::CameraPictureCompositor() = default;

// Waits for a write still under way.
CameraPictureCompositor::~CameraPictureCompositor() = default;

CameraPictureCompositor* CameraPictureCompositor::Instance() { return Registered().Get(); }

engine::RenderTexture* CameraPictureCompositor::CameraTexture() const
{
    const engine::Camera* camera = _camera.Get();
    return camera ? camera->targetTexture() : nullptr;
}

void CameraPictureCompositor::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // While one compositor is registered, a later one still works but is not returned by Instance,
    // and its OnDestroyed leaves the registration alone.
    if (!Registered())
        Registered() = engine::Ref(this);
    if (!_camera)
        _camera = engine::Ref(GetComponent<engine::Camera>());
    if (engine::Camera* camera = _camera.Get())
        camera->SetEnabled(false);
}

void CameraPictureCompositor::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    if (Registered().Get() == this)
        Registered().Reset();
}

void CameraPictureCompositor::CaptureComposite(OnCaptureHandler callback)
{
    if (_state == State::Working) {
        engine::Log::Error("[CameraPictureCompositor] Already working! Wait until current capture is complete", this);
        // The caller still hears that no photo came of its request.
        if (callback)
            callback(nullptr, {});
        return;
    }
    _callback = std::move(callback);
    _capture = StartRoutine(CaptureRoutine());
}

std::string CameraPictureCompositor::NextFilePath() const
{
    return (engine::Platform::CacheFolder() / (FILE_STEM + std::to_string(_photoNumber + 1) + ".png")).string();
}

engine::Routine CameraPictureCompositor::CaptureRoutine()
{
    _state = State::Working;
    engine::Camera* camera = _camera.Get();
    engine::RenderTexture* target = CameraTexture();
    if (!camera || !target) {
        engine::Log::Error("[CameraPictureCompositor] No camera with a render texture to take the photo with", this);
        Finish(nullptr, {});
        co_return;
    }
    // The photo shows the view as the screenshot camera above it frames it.
    if (const engine::Transform* parent = camera->transform().parent())
        if (const engine::Camera* above = parent->gameObject().GetComponent<engine::Camera>())
            camera->SetFieldOfView(above->fieldOfView());
    // Drawn once, now: left switched on, the camera would be drawn again with every frame.
    camera->Render();
    co_await engine::WaitFrame {};

    // Camera and texture are looked up again because either may have gone during the wait.
    camera = _camera.Get();
    target = CameraTexture();
    if (!camera || !target) {
        Finish(nullptr, {});
        co_return;
    }
    auto picture = std::make_unique<engine::Texture2D>(target->width(), target->height(), false);
    picture->SetName("Photo");
    picture->ReadPixels(*target);
    picture->Apply(false);

    const std::filesystem::path path = NextFilePath();
    // Raised before the write is known to succeed, so a failed write uses up its number: if
    // share_1.png fails, the next photo goes to share_2.png.
    ++_photoNumber;
    _write = std::make_unique<engine::PngWriteJob>(picture->image(), path);
    co_await engine::WaitUntil { [this] { return !_write || _write->IsDone(); } };
    const bool written = _write && _write->Succeeded();
    if (!written && _write)
        engine::Log::Error("[CameraPictureCompositor] The photo could not be written: " + _write->Error(), this);
    // Released before Finish, because the receiver may start the next capture, which makes a job
    // of its own.
    _write.reset();
    if (!written) {
        Finish(nullptr, {});
        co_return;
    }
    Finish(std::move(picture), path.string());
}

void CameraPictureCompositor::Finish(std::unique_ptr<engine::Texture2D> picture, const std::string& path)
{
    if (engine::Camera* camera = _camera.Get())
        camera->SetEnabled(false);
    // Ready before the call: the receiver may take the next photo from it.
    _state = State::Ready;
    // Moved to a local first: a receiver that calls CaptureComposite stores its new callback in
    // _callback, and clearing the member after the call would lose it.
    OnCaptureHandler callback = std::move(_callback);
    _callback = {};
    if (callback)
        callback(std::move(picture), path);
}

void CameraPictureCompositor::OnDisabled()
{
    AbstractBehaviour::OnDisabled();
    // A capture ends with its object; the compositor must take the next photo when it is back.
    if (_state != State::Working || gameObject().activeInHierarchy())
        return;
    // The routine's wait is over once _write is null, so the routine is stopped first; otherwise
    // it could go on and call Finish as well.
    _capture.Stop();
    _write.reset();
    // An object about to be destroyed drops the callback without calling it, while one that is
    // only inactive answers that no photo was taken.
    if (IsDestroyRequested()) {
        _callback = {};
        _state = State::Ready;
        return;
    }
    Finish(nullptr, {});
}

void CameraPictureCompositor::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_camera", _camera);
}
