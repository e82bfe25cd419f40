/*
 * Simulates playback as pure bookkeeping: a buffer keeps its clip's path, length and frequency,
 * and a voice keeps its levels and a fractional frame position. Play appends a snapshot of the
 * voice to the play log, and only Update moves positions forward, so results depend on the seconds
 * passed in and not on real time. The clip queries go from voice to buffer to path, so they need
 * both to be alive. Setters ignore an unknown voice id.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine::audio {

RecordingAudioBackend& RecordingAudioBackend::Install()
{
    auto backend = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, because `backend` is null afterwards; the object itself stays at the
    // same address, so the reference holds for as long as that backend lives.
    RecordingAudioBackend& result = *backend;
    AudioSystem::Instance().SetBackend(std::move(backend));
    return result;
}

std::vector<RecordingAudioBackend::PlayRecord> RecordingAudioBackend::PlaysOf(const std::string& clip) const
{
    std::vector<PlayRecord> found;
    for (const PlayRecord& play : _plays)
        if (play.clip == clip)
            found.push_back(play);
    return found;
}

int RecordingAudioBackend::PlayingCount(const std::string& clip) const { return static_cast<int>(PlayingVoicesOf(clip).size()); }

std::vector<RecordingAudioBackend::VoiceState> RecordingAudioBackend::PlayingVoicesOf(const std::string& clip) const
{
    // These are copies, so later changes to the voices do not show in them.
    std::vector<VoiceState> found;
    for (const auto& [id, voice] : _voices)
        if (voice.playing && ClipOf(id) == clip)
            found.push_back(voice);
    return found;
}

// Null for an unknown id. The pointer leads into the map, so it stays valid until that voice is
// destroyed.
const RecordingAudioBackend::VoiceState* RecordingAudioBackend::Voice(VoiceId voice) const
{
    auto found = _voices.find(voice);
    return found == _voices.end() ? nullptr : &found->second;
}

// Empty for an unknown voice and for one whose buffer was never set or is already destroyed.
std::string RecordingAudioBackend::ClipOf(VoiceId voice) const
{
    const VoiceState* state = Voice(voice);
    if (!state)
        return {};
    auto buffer = _buffers.find(state->buffer);
    return buffer == _buffers.end() ? std::string() : buffer->second.clip;
}

AudioBackend::BufferId RecordingAudioBackend::CreateBuffer(const AudioClip& clip)
{
    // Buffers and voices draw from one counter, and the increment comes first, so the first id is
    // 1 and 0 remains a voice's "no buffer".
    const BufferId id = ++_lastId;
    _buffers[id] = Buffer { clip.Path(), clip.Frames(), clip.Frequency() };
    return id;
}

// Voices keep the id of a destroyed buffer; the next Update finds it gone and stops those that are
// playing.
void RecordingAudioBackend::DestroyBuffer(BufferId buffer) { _buffers.erase(buffer); }

AudioBackend::VoiceId RecordingAudioBackend::CreateVoice()
{
    const VoiceId id = ++_lastId;
    _voices[id] = VoiceState {};
    return id;
}

void RecordingAudioBackend::DestroyVoice(VoiceId voice) { _voices.erase(voice); }

void RecordingAudioBackend::SetBuffer(VoiceId voice, BufferId buffer)
{
    if (auto found = _voices.find(voice); found != _voices.end()) {
        found->second.buffer = buffer;
        found->second.playing = false;
        found->second.position = 0;
    }
}

void RecordingAudioBackend::SetGain(VoiceId voice, float gain)
{
    if (auto found = _voices.find(voice); found != _voices.end())
        found->second.gain = gain;
}

void RecordingAudioBackend::SetPitch(VoiceId voice, float pitch)
{
    if (auto found = _voices.find(voice); found != _voices.end())
        found->second.pitch = pitch;
}

void RecordingAudioBackend::SetLooping(VoiceId voice, bool looping)
{
    if (auto found = _voices.find(voice); found != _voices.end())
        found->second.looping = looping;
}

void RecordingAudioBackend::SetLowPass(VoiceId voice, float cutoff)
{
    if (auto found = _voices.find(voice); found != _voices.end())
        found->second.lowPass = cutoff;
}

void RecordingAudioBackend::Play(VoiceId voice)
{
    auto found = _voices.find(voice);
    // Without a live buffer the voice does not start and nothing is recorded.
    if (found == _voices.end() || !_buffers.contains(found->second.buffer))
        return;
    VoiceState& state = found->second;
    state.playing = true;
    // Play does not rewind: an offset set beforehand becomes startFrame, and calling it on a
    // playing voice adds another record at the current position.
    _plays.push_back(
        PlayRecord { ClipOf(voice), voice, state.gain, state.pitch, state.looping, state.lowPass, static_cast<int>(state.position) });
}

void RecordingAudioBackend::Stop(VoiceId voice)
{
    if (auto found = _voices.find(voice); found != _voices.end()) {
        found->second.playing = false;
        found->second.position = 0;
    }
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice)
{
    const VoiceState* state = Voice(voice);
    return state && state->playing;
}

int RecordingAudioBackend::SampleOffset(VoiceId voice)
{
    const VoiceState* state = Voice(voice);
    return state ? static_cast<int>(state->position) : 0;
}

void RecordingAudioBackend::SetSampleOffset(VoiceId voice, int frame)
{
    auto found = _voices.find(voice);
    if (found == _voices.end())
        return;
    auto buffer = _buffers.find(found->second.buffer);
    const int frames = buffer == _buffers.end() ? 0 : buffer->second.frames;
    // The last valid frame is frames - 1: with 1000 frames, 1200 becomes 999 and -5 becomes 0.
    // Without a buffer the result is 0, so the buffer has to be set first.
    found->second.position = frames > 0 ? std::clamp(frame, 0, frames - 1) : 0;
}

void RecordingAudioBackend::Update(float seconds)
{
    for (auto& [id, voice] : _voices) {
        if (!voice.playing)
            continue;
        auto buffer = _buffers.find(voice.buffer);
        if (buffer == _buffers.end() || buffer->second.frames <= 0) {
            voice.playing = false;
            continue;
        }
        const double frames = buffer->second.frames;
        // Half a second at 44100 Hz and pitch 2 advances 44100 frames. The position is a double so
        // that fractions of a frame add up over short updates.
        voice.position += static_cast<double>(seconds) * buffer->second.frequency * voice.pitch;
        if (voice.position >= frames) {
            if (voice.looping) {
                // Keeps the overshoot, even over several loops: position 2300 in a 1000-frame clip
                // continues at 300.
                voice.position = std::fmod(voice.position, frames);
            } else {
                voice.playing = false;
                voice.position = 0;
            }
        }
    }
}

} // namespace engine::audio
