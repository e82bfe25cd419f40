/*
 * Plays a clip by pulling decoded frames from a VideoDecoder into a texture, one step per Update.
 * Prepare finds the file and creates the decoder; a later Update sees that it has opened, uploads
 * the first frame and marks the player prepared. From then on, while playing, Update advances
 * _time and takes the frame due. Stop is the shared reset: changing the clip, reporting an error
 * and looping go through it.
 */
#include "engine/render/VideoPlayer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VideoDecoder.h"
#include "engine/resources/Resources.h"

#include <chrono>
#include <span>
#include <string>
#include <vector>

namespace engine {

namespace {

// How long a frame waits for a late decoder: in real time a little, in lockstep as long as a slow
// machine may need (the clip is then reported as failed).
constexpr auto LATE_FRAME_WAIT = std::chrono::milliseconds(20);
constexpr auto LOCKSTEP_WAIT = std::chrono::milliseconds(10000);

RunLocal<bool>& LockstepFlag()
{
    static RunLocal<bool> lockstep { false };
    return lockstep;
}

const std::vector<std::string> VIDEO_EXTENSIONS = { ".apng", ".mp4", ".webm", ".mkv", ".avi", ".ogv" };

} // namespace

void VideoPlayer::SetLockstep(bool lockstep) { *LockstepFlag() = lockstep; }

bool VideoPlayer::Lockstep() { return *LockstepFlag(); }

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Fields(FieldVisitor& visitor)
{
    visitor.Field("_clip", _clip);
    visitor.Field("_isLooping", _isLooping);
    visitor.Field("_playOnAwake", _playOnAwake);
}

void VideoPlayer::SetClip(std::string clip)
{
    if (clip == _clip)
        return;
    Stop();
    _clip = std::move(clip);
}

void VideoPlayer::Prepare()
{
    if (_preparing || _prepared)
        return;
    _pendingError.clear();
    std::optional<std::filesystem::path> file = Resources::Locate(_clip, VIDEO_EXTENSIONS);
    if (!file) {
        // Reported on the next frame, as a decoding failure would be.
        _pendingError = "No video clip \"" + _clip + "\"";
        // Set although there is no decoder, so that another Prepare before the next Update returns
        // early instead of searching again.
        _preparing = true;
        return;
    }
    _decoder = std::make_unique<VideoDecoder>(*file);
    _preparing = true;
}

void VideoPlayer::Play()
{
    if (_playing)
        return;
    if (!_prepared)
        Prepare();
    _playing = true;
}

// _texture is left alone, so the last uploaded frame stays in texture() until another replaces it.
void VideoPlayer::Stop()
{
    _playing = false;
    _preparing = false;
    _prepared = false;
    _time = 0;
    _frameEnd = 0;
    _decoder.reset();
}

void VideoPlayer::ReportError(const std::string& message)
{
    Stop();
    if (errorReceived.HasListeners())
        errorReceived.Raise(*this, message);
    else
        Log::Warning("[VideoPlayer] " + message);
}

bool VideoPlayer::TakeFrame()
{
    std::optional<VideoDecoder::Frame> frame = _decoder->TakeFrame(_time, Lockstep() ? LOCKSTEP_WAIT : LATE_FRAME_WAIT);
    if (!frame)
        return false;
    const int width = _decoder->width();
    const int height = _decoder->height();
    if (!_texture)
        _texture = std::make_unique<Texture2D>(width, height);
    else if (_texture->image().width() != width || _texture->image().height() != height)
        _texture->Reinitialize(width, height);
    _texture->SetPixelData(std::span<const std::uint8_t>(frame->rgba));
    _texture->Apply(false);
    // A frame at time 2.0 lasting 0.04 stands until 2.04. When no frame arrives, this and the
    // picture stay as they were.
    _frameEnd = frame->time + frame->duration;
    return true;
}

void VideoPlayer::Update()
{
    // Stop does not reset _awoken, so _playOnAwake acts once in the component's life.
    if (!_awoken) {
        _awoken = true;
        if (_playOnAwake)
            Play();
    }
    if (!_pendingError.empty()) {
        // Moved out before reporting: a listener may call Play, and Prepare would then clear or
        // refill _pendingError while the message is still in use.
        std::string message = std::move(_pendingError);
        _pendingError.clear();
        ReportError(message);
        return;
    }
    if (!_decoder)
        return;
    if (_preparing && Lockstep()) {
        _decoder->WaitUntilOpened(LOCKSTEP_WAIT);
        if (_decoder->status() == VideoDecoder::Status::Opening) {
            ReportError("\"" + _clip + "\" did not open in time");
            return;
        }
    }
    const VideoDecoder::Status status = _decoder->status();
    // Once prepared, a failure is left to the check after TakeFrame below, which is reached while
    // playing.
    if (status == VideoDecoder::Status::Failed && !_prepared) {
        ReportError(_decoder->error());
        return;
    }
    if (_preparing && status != VideoDecoder::Status::Opening) {
        // The first frame is there: shown before playing starts.
        _preparing = false;
        _prepared = true;
        TakeFrame();
        // _time is still 0 here; if Play was already called, the next Update starts advancing it.
        return;
    }
    if (!_prepared || !_playing)
        return;

    _time += Time::UnscaledDeltaTime();
    TakeFrame();
    if (_decoder->status() == VideoDecoder::Status::Failed) {
        ReportError(_decoder->error());
        return;
    }
    // A drained decoder alone would cut the last frame short; its display time must have passed
    // too.
    if (_decoder->Drained() && _time >= _frameEnd) {
        // Read before the event, so a listener's SetLooping counts from the next pass. _playing is
        // read after it, so a listener that calls Stop prevents the restart.
        const bool looping = _isLooping;
        if (loopPointReached.HasListeners())
            loopPointReached.Raise(*this);
        if (looping && _playing) {
            // Play returns at once while _playing is set, so Stop must come first; the new pass
            // opens a new decoder.
            Stop();
            Play();
        } else {
            _playing = false;
        }
    }
}

void VideoPlayer::OnDestroy() { _decoder.reset(); }

} // namespace engine
