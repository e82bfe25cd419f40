#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Forward.h"

#include <memory>
#include <string>

namespace engine {

class VideoDecoder;

// Plays one video clip (assets/<clip> with a video file's extension) into a texture of its own:
// decoding runs on a worker thread (VideoDecoder), and each frame the player takes the frame due at
// its playback time and uploads it. Playback time runs on the unscaled frame time. Errors (a missing
// clip, a file that does not open or decode) are reported once through errorReceived, on the frame
// thread; the player is then neither prepared nor playing.
class VideoPlayer final : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    void Fields(FieldVisitor& visitor) override;

    const std::string& clip() const { return _clip; }
    void SetClip(std::string clip);
    bool isLooping() const { return _isLooping; }
    void SetLooping(bool looping) { _isLooping = looping; }

    // Starts opening and decoding the clip; does nothing while preparing or prepared.
    void Prepare();
    // The first frame is decoded and shown in texture().
    bool isPrepared() const { return _prepared; }
    // Plays from the current time: true from the call on when prepared; without preparing first it
    // prepares and starts once that is done (isPlaying is true meanwhile).
    void Play();
    bool isPlaying() const { return _playing; }
    // Stops, rewinds and lets the decoder go: a later Play prepares again.
    void Stop();
    double time() const { return _time; }

    // The frames; null until prepared.
    Texture2D* texture() const { return _texture.get(); }

    // Lockstep: frames do not run in real time (a fixed-step headless run), so every player waits for
    // its decoder to deliver the frame due, and for the clip to open, rather than run ahead of it.
    // Otherwise a player waits at most a few milliseconds for a frame the decoder is late with.
    static void SetLockstep(bool lockstep);
    static bool Lockstep();

    // (player, message): the clip could not be played.
    Event<VideoPlayer&, const std::string&> errorReceived;
    // The clip played to its end (then it stops, unless looping).
    Event<VideoPlayer&> loopPointReached;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ReportError(const std::string& message);
    bool TakeFrame();

    std::string _clip;
    bool _isLooping = false;
    bool _playOnAwake = false;

    std::unique_ptr<VideoDecoder> _decoder;
    std::unique_ptr<Texture2D> _texture;
    bool _preparing = false;
    bool _prepared = false;
    bool _playing = false;
    std::string _pendingError;
    double _time = 0;
    double _frameEnd = 0; // when the frame shown stops standing
    bool _awoken = false;
};

} // namespace engine
