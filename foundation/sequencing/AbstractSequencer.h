#pragma once

#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"

// Flips through frames at a fixed rate of engine time, at most one frame per engine frame.
class AbstractSequencer : public AbstractBehaviour {
public:
    enum class Mode : int {
        Forward = 0,
        Backward = 1,
        Pingpong = 1000,
        Random = 5000,
    };

    Mode mode = Mode::Forward;
    float framesPerSecond = 8.f;

    virtual int FrameCount() const = 0;

    int CurrentFrameIndex() const { return _currentFrameIndex; }
    int Direction() const { return _direction; }
    int NextFrameIndexRaw() const { return _currentFrameIndex + _direction; }
    // The next frame wrapped into the frames (-1 becomes the last); 0 without frames.
    int NextFrameIndex() const;
    bool IsPaused() const { return _isPaused; }

    // Direction forward, the rate's clock restarted, frame 0 shown.
    void ResetSequence();
    void Play() { _isPaused = false; }
    // Stops advancing; the frame shown stays.
    void Pause() { _isPaused = true; }
    void NextFrame();
    void UpdateForward();
    void UpdateBackward();
    // Shows the frame, clamped into the frames; a sequencer without frames logs an error instead.
    void SetFrame(int index);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    // Shows the current frame.
    virtual void OnFrameSet() = 0;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Advance();

    int _currentFrameIndex = 0;
    int _direction = 1;
    float _previousFrameTime = 0.f;
    bool _isPaused = false;
};

constexpr auto EnumEntries(AbstractSequencer::Mode)
{
    using enum AbstractSequencer::Mode;
    return std::to_array<EnumEntry<AbstractSequencer::Mode>>(
        { { Forward, "Forward" }, { Backward, "Backward" }, { Pingpong, "Pingpong" }, { Random, "Random" } });
}
