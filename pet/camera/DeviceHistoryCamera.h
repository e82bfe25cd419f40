#pragma once

#include "data/Forward.h"
#include "data/save/PlayerCreatureHistoryData.h"
#include "foundation/EnumUtils.h"
#include "pet/device/AbstractDeviceElement.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// Takes its device's history photo, a top-down picture written as a PNG file in the data folder when
// a creature dies or is traded in. Its camera (switched off except while taking a picture) renders
// into its authored render texture, whose size is the photo's.
class DeviceHistoryCamera : public AbstractDeviceElement {
public:
    enum class State : int {
        Ready = 0,
        Working = 1,
    };

    // The path of the written file and the picture, which the callback then owns.
    using PictureCallback = std::function<void(const std::string& path, std::unique_ptr<engine::Texture2D> picture)>;

    static constexpr float DEFAULT_HEIGHT = 3.5f;
    static constexpr float DEFAULT_FIELD_OF_VIEW = 40.f;
    // The most each photo is turned about the vertical axis, either way, in degrees.
    static constexpr float MAX_TURN = 7.f;
    // The largest photo side opened from a save.
    static constexpr int MAX_LOADED_SIDE = 4096;

    // Always calls back, a few frames later, with the path of the written photo and the picture; with
    // an empty path when no photo was written (a picture already being taken, which gets no picture;
    // no camera or render texture; a file that could not be written). The camera is Ready again by then.
    void TakePicture(PictureCallback callback);

    engine::Camera* Camera() const;
    engine::RenderTexture* CameraTexture() const;
    State CurrentState() const { return _state; }

    // "history_" + "yyyy.MM.dd" + "[" + "HH.mm.ss.fff" + "].png" of that local time.
    static std::string PhotoFileName(const DateTime& localTime);
    // The photo of a history entry, opened only when its saved path names a "history_*.png" file
    // directly inside the data folder; null otherwise, or when the file is missing or not a PNG.
    static std::unique_ptr<engine::Texture2D> LoadPicture(const PlayerCreatureHistoryData::CreatureHistory& entry);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    engine::Routine CaptureRoutine();
    void SetDefaultPose();
    void Finish(const std::string& path, std::unique_ptr<engine::Texture2D> picture);

    mutable engine::Ref<engine::Camera> _camera;
    State _state = State::Ready;
    PictureCallback _callback;
    engine::RoutineHandle _captureRoutine;
};

constexpr auto EnumEntries(DeviceHistoryCamera::State)
{
    using enum DeviceHistoryCamera::State;
    return std::to_array<EnumEntry<DeviceHistoryCamera::State>>({
        { Ready, "Ready" },
        { Working, "Working" },
    });
}
