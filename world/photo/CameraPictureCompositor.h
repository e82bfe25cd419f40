#pragma once

#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

#include <functional>
#include <memory>
#include <string>

// Takes the photo: renders its own camera once into its render texture, reads the pixels back on the
// next frame and writes them to a file of their own in the cache folder ("share_1.png", "share_2.png",
// ... in the run), encoding and writing off the frame loop, so a photo still shown or being shared is
// never overwritten by the next. One capture at a time.
class CameraPictureCompositor : public AbstractBehaviour {
public:
    enum class State : int { Ready = 0, Working = 1 };

    static constexpr const char* FILE_STEM = "share_";

    // The picture (which the receiver then owns) and the path of the written file; no picture and an
    // empty path when no photo was taken.
    using OnCaptureHandler = std::function<void(std::unique_ptr<engine::Texture2D> picture, const std::string& path)>;

    CameraPictureCompositor();
    ~CameraPictureCompositor() override;

    static CameraPictureCompositor* Instance();

    engine::RenderTexture* CameraTexture() const;
    // Where the next photo will be written.
    std::string NextFilePath() const;
    State CurrentState() const { return _state; }

    // Takes one photo and calls back with it. Asked while a capture runs, it is refused with an error
    // and calls back at once without a photo; the running capture goes on.
    void CaptureComposite(OnCaptureHandler callback);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    engine::Routine CaptureRoutine();
    void Finish(std::unique_ptr<engine::Texture2D> picture, const std::string& path);

    engine::Ref<engine::Camera> _camera;
    State _state = State::Ready;
    int _photoNumber = 0;
    OnCaptureHandler _callback;
    engine::RoutineHandle _capture;
    std::unique_ptr<engine::PngWriteJob> _write;
};

constexpr auto EnumEntries(CameraPictureCompositor::State)
{
    using enum CameraPictureCompositor::State;
    return std::to_array<EnumEntry<CameraPictureCompositor::State>>({
        { Ready, "Ready" },
        { Working, "Working" },
    });
}
