/*
 * Records through an SDL audio device opened for 32-bit float mono. SDL's audio thread calls
 * Capture, which appends to _captured under _lock; TakeSamples empties that buffer on the caller's
 * thread. The audio subsystem is started on first need by EnsureAudio and shut down in the
 * destructor.
 */
#include "engine/input/SdlMicrophoneBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstring>

namespace engine::input {

namespace {

// A frame is gone long before a minute of samples builds up; beyond that the frame loop has
// stalled and the oldest samples are dropped.
constexpr std::size_t MAX_PENDING_SAMPLES = 48000 * 60;

} // namespace

SdlMicrophoneBackend::~SdlMicrophoneBackend()
{
    // The device goes first: its callback writes into this object, and it belongs to the subsystem
    // shut down next.
    Close();
    if (_audioInitialised)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMicrophoneBackend::EnsureAudio()
{
    if (!_audioInitialised) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("[Microphone] SDL audio is unavailable: ") + SDL_GetError());
            return false;
        }
        _audioInitialised = true;
    }
    return true;
}

std::vector<std::string> SdlMicrophoneBackend::Devices()
{
    std::vector<std::string> devices;
    if (!EnsureAudio())
        return devices;
    const int count = SDL_GetNumAudioDevices(1);
    for (int index = 0; index < count; ++index)
        if (const char* name = SDL_GetAudioDeviceName(index, 1))
            devices.emplace_back(name);
    return devices;
}

void SdlMicrophoneBackend::Capabilities(const std::string&, int& minFrequency, int& maxFrequency)
{
    // SDL converts to whatever frequency is asked for.
    minFrequency = 0;
    maxFrequency = 0;
}

bool SdlMicrophoneBackend::Open(const std::string& device, int frequency)
{
    Close();
    if (!EnsureAudio())
        return false;
    SDL_AudioSpec wanted {};
    wanted.freq = frequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlMicrophoneBackend::Capture;
    wanted.userdata = this;
    SDL_AudioSpec obtained {};
    // The last argument, 0, allows no change to the wanted format, so SDL converts and Capture can
    // count on mono floats. A null name picks the default device.
    _device = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &wanted, &obtained, 0);
    if (_device == 0) {
        Log::Warning(std::string("[Microphone] SDL could not open \"") + device + "\": " + SDL_GetError());
        return false;
    }
    // SDL opens devices paused; no samples arrive until this call.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlMicrophoneBackend::Close()
{
    if (_device != 0) {
        // Must come before the lock is taken: a callback waiting for _lock while this thread held
        // it could not finish, and the close would wait for ever.
        SDL_CloseAudioDevice(_device); // waits for a running callback
        _device = 0;
    }
    std::lock_guard guard(_lock);
    _captured.clear();
}

void SdlMicrophoneBackend::TakeSamples(std::vector<float>& samples)
{
    std::lock_guard guard(_lock);
    samples.insert(samples.end(), _captured.begin(), _captured.end());
    _captured.clear();
}

void SdlMicrophoneBackend::Capture(void* backend, std::uint8_t* stream, int length)
{
    auto& self = *static_cast<SdlMicrophoneBackend*>(backend);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
    std::lock_guard guard(self._lock);
    // Empties the whole backlog rather than trimming its front. The cap is 2,880,000 samples, a
    // minute at 48000 Hz or two minutes at 24000.
    if (self._captured.size() + count > MAX_PENDING_SAMPLES)
        self._captured.clear();
    const std::size_t start = self._captured.size();
    self._captured.resize(start + count);
    std::memcpy(self._captured.data() + start, stream, count * sizeof(float));
}

} // namespace engine::input
