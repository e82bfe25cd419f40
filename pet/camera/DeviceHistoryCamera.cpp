#include "pet/camera/DeviceHistoryCamera.h"

#include "data/save/DateTime.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace {

// A history photo is a few hundred kilobytes; a file far larger is not one.
constexpr std::uintmax_t MAX_PHOTO_BYTES = 64u * 1024u * 1024u;

} // namespace

void DeviceHistoryCamera::OnCreated()
{
    AbstractDeviceElement::OnCreated();
    SetDefaultPose();
    if (engine::Camera* camera = Camera())
        camera->SetEnabled(false);
}

engine::Camera* DeviceHistoryCamera::Camera() const
{
    if (!_camera)
        _camera = engine::Ref<engine::Camera>(gameObject().GetComponentInChildren<engine::Camera>(true));
    return _camera.Get();
}

engine::RenderTexture* DeviceHistoryCamera::CameraTexture() const
{
    const engine::Camera* camera = Camera();
    return camera ? camera->targetTexture() : nullptr;
}

void DeviceHistoryCamera::SetDefaultPose()
{
    engine::Camera* camera = Camera();
    if (!camera)
        return;
    const float turn = engine::Services::Rng().Range(-MAX_TURN, MAX_TURN);
    camera->transform().SetLocalPosition(glm::vec3(0, DEFAULT_HEIGHT, 0));
    // Straight down, turned a little about the vertical so that no two photos sit quite alike.
    camera->transform().SetLocalRotation(
        glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0)));
    camera->SetFieldOfView(DEFAULT_FIELD_OF_VIEW);
}

void DeviceHistoryCamera::TakePicture(PictureCallback callback)
{
    if (_state == State::Working) {
        engine::Log::Error("[CameraPictureCompositor] Already working! Wait until current capture is complete", this);
        // The caller waits for its callback: it gets one, without a photo; the capture under way goes on.
        if (callback)
            callback({}, nullptr);
        return;
    }
    if (!Camera() || !CameraTexture()) {
        engine::Log::Error(
            "[DeviceHistoryCamera] " + gameObject().Name() + " has no camera with a render texture; no photo is taken", this);
        if (callback)
            callback({}, nullptr);
        return;
    }
    _callback = std::move(callback);
    _captureRoutine = StartRoutine(CaptureRoutine());
}

std::string DeviceHistoryCamera::PhotoFileName(const DateTime& localTime)
{
    const int milliseconds = static_cast<int>(localTime.Ticks() % DateTime::TICKS_PER_SECOND / (DateTime::TICKS_PER_SECOND / 1000));
    return fmt::format("history_{:04}.{:02}.{:02}[{:02}.{:02}.{:02}.{:03}].png", localTime.Year(), localTime.Month(), localTime.Day(),
        localTime.Hour(), localTime.Minute(), localTime.Second(), milliseconds);
}

engine::Routine DeviceHistoryCamera::CaptureRoutine()
{
    _state = State::Working;
    SetDefaultPose();
    Camera()->SetEnabled(true);
    co_await engine::WaitFrame {};
    co_await engine::WaitFrame {};

    // Read at once: the render texture may be the one asset every device's history camera shares.
    engine::Camera* camera = Camera();
    engine::RenderTexture* target = CameraTexture();
    std::unique_ptr<engine::Texture2D> picture;
    if (camera && target) {
        camera->Render();
        picture = std::make_unique<engine::Texture2D>(target->width(), target->height(), false);
        picture->SetName("History Photo");
        picture->ReadPixels(*target);
        picture->Apply(false);
    }
    co_await engine::WaitFrame {};
    co_await engine::WaitFrame {};

    std::string path;
    if (picture) {
        const std::vector<std::uint8_t> png = engine::PngCodec::Encode(picture->image());
        // One reading of the clock names the file: a date and a time read apart can straddle midnight.
        const std::filesystem::path file = engine::Platform::DataFolder() / PhotoFileName(DateTime::Now());
        engine::Log::Info("History Photo Taken: " + file.string(), this);
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        // Synced with its folder before anything names it: a power cut after the saved step that
        // names it must not leave the entry with a missing or empty photo.
        std::string error = png.empty()
            ? std::string("the picture did not encode")
            : engine::WriteFileDurably(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), 0644);
        if (error.empty())
            path = file.string();
        else
            engine::Log::Error("[DeviceHistoryCamera] The history photo could not be written to " + file.string() + ": " + error, this);
    }
    co_await engine::WaitFrame {};
    co_await engine::WaitFrame {};
    Finish(path, std::move(picture));
}

void DeviceHistoryCamera::Finish(const std::string& path, std::unique_ptr<engine::Texture2D> picture)
{
    if (engine::Camera* camera = Camera())
        camera->SetEnabled(false);
    _state = State::Ready;
    // Ready before the call: a callback may take the next photo.
    PictureCallback callback = std::move(_callback);
    _callback = {};
    if (callback)
        callback(path, std::move(picture));
}

void DeviceHistoryCamera::OnDisabled()
{
    AbstractDeviceElement::OnDisabled();
    // A capture ends with its object; its caller still hears of it, unless everything is going.
    if (_state != State::Working || gameObject().activeInHierarchy())
        return;
    _captureRoutine.Stop();
    if (IsDestroyRequested()) {
        _callback = {};
        _state = State::Ready;
        return;
    }
    Finish({}, nullptr);
}

std::unique_ptr<engine::Texture2D> DeviceHistoryCamera::LoadPicture(const PlayerCreatureHistoryData::CreatureHistory& entry)
{
    const std::optional<std::filesystem::path> file = entry.PhotoFile();
    if (!file) {
        if (!entry.PhotoPath().empty())
            engine::Log::Warning("[DeviceHistoryCamera] The saved photo path '" + entry.PhotoPath()
                + "' is not a history photo in the data folder and is not opened");
        return nullptr;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(*file, error);
    if (error || size > MAX_PHOTO_BYTES)
        return nullptr;
    std::ifstream stream(*file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return nullptr;
    std::optional<engine::Image> image = engine::PngCodec::Decode(bytes, MAX_LOADED_SIDE);
    if (!image) {
        engine::Log::Warning("[DeviceHistoryCamera] " + file->string() + " is not a PNG picture");
        return nullptr;
    }
    auto picture = std::make_unique<engine::Texture2D>(image->width(), image->height(), false);
    picture->SetPixels32(image->pixels());
    picture->Apply(false);
    return picture;
}

void DeviceHistoryCamera::Fields(engine::FieldVisitor& visitor)
{
    AbstractDeviceElement::Fields(visitor);
    visitor.Field("_camera", _camera);
}
