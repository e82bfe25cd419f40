/*
 * Plays clips through OpenAL sources, one per voice, and keeps buffers and voices in Device's
 * tables under its own ids. A voice either has its whole buffer attached or, without EFX and once
 * a cutoff below the open one was set, plays a queue of small chunks passed through LowPassFilter.
 * For such a stream StartStream fills the queue, Update tops it up through RefillStream and
 * EndStream tears it down. SetBuffer must precede Play, and Update must run often enough to keep
 * the queue from emptying. Calls with an unknown id do nothing or return zero or false.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/LowPassFilter.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <dlfcn.h>
#include <map>

namespace engine::audio {

namespace {

// EFX's low-pass is a shelf at this reference frequency; a cutoff is turned into the shelf's gain as a
// first-order low-pass would attenuate the reference, relative to the open cutoff.
constexpr float EFX_REFERENCE = 5000.f;
// Four chunks of 4096 frames make 16384 frames, about 0.37 seconds at 44100 Hz and pitch 1. A
// longer queue would outlast longer gaps between updates, but a new cutoff would be heard later,
// since queued chunks are already filtered.
constexpr int STREAM_CHUNK_FRAMES = 4096;
constexpr int STREAM_CHUNKS = 4;

// ALSA's error handler (alsa/error.h's snd_lib_error_handler_t), reached by name: the library is
// OpenAL's, loaded where the machine has it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

// The parameters must match what ALSA calls. The attribute lets the compiler check the fifth
// parameter as a format for the arguments from the sixth on; vsnprintf cuts text beyond 511
// characters.
__attribute__((format(printf, 5, 6))) void LogAlsaError(const char*, int, const char*, int, const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Log::Info(std::string("[Audio] ALSA: ") + text);
}

// Gain of a first-order low-pass at one frequency: cutoff 1000 and frequency 5000 give a ratio of
// 5 and a gain of 1 / sqrt(26), about 0.196. The floor of 1 keeps a zero cutoff out of the
// division.
float FirstOrderGain(float cutoff, float frequency)
{
    const float ratio = frequency / std::max(cutoff, 1.f);
    return 1.f / std::sqrt(1.f + ratio * ratio);
}

float ShelfGainFor(float cutoff)
{
    if (cutoff >= OPEN_LOW_PASS)
        return 1.f;
    // Dividing by the open cutoff's own gain makes the curve arrive at 1 at OPEN_LOW_PASS, so it
    // meets the early return above without a jump.
    return std::clamp(FirstOrderGain(cutoff, EFX_REFERENCE) / FirstOrderGain(OPEN_LOW_PASS, EFX_REFERENCE), 0.f, 1.f);
}

ALenum FormatFor(int channels) { return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

struct BufferData {
    ALuint buffer = 0;
    int frames = 0;
    int frequency = 0;
    int channels = 1;
    // Kept only where voices may have to stream it through the software filter.
    std::vector<std::int16_t> samples;
};

struct Stream {
    std::array<ALuint, STREAM_CHUNKS> buffers {};
    std::deque<int> queuedStarts; // first frame of each queued chunk, oldest first
    int cursor = 0;               // next frame to queue
    bool finished = false;        // a voice that does not loop has queued its last frame
    LowPassFilter filter;
    std::vector<std::int16_t> scratch;
};

struct VoiceData {
    ALuint source = 0;
    ALuint filter = 0;
    ALuint buffer = 0; // our buffer id (key in the buffer table)
    float lowPass = OPEN_LOW_PASS;
    bool looping = false;
    bool wantsStream = false;
    int pendingOffset = 0; // applied by the next Play
    bool playing = false;  // as far as Play and Stop are concerned; streams can run dry
    std::unique_ptr<Stream> stream;
};

} // namespace

// The maps keep their elements in place, so pointers from Voice and Buffer stay valid while other
// entries come and go. Buffers and voices share lastId, which is raised before use: the first id
// is 1, and 0 can mean none.
struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool efx = false;
    LPALGENFILTERS alGenFilters = nullptr;
    LPALDELETEFILTERS alDeleteFilters = nullptr;
    LPALFILTERI alFilteri = nullptr;
    LPALFILTERF alFilterf = nullptr;
    std::map<BufferId, BufferData> buffers;
    std::map<VoiceId, VoiceData> voices;
    std::uint32_t lastId = 0;

    // The order matters: OpenAL does not delete a buffer that a source still holds, so voices go
    // first, and both need the context, which goes before its device. After a failed Open the
    // tables are empty and only the handles that were obtained are closed.
    ~Device()
    {
        for (auto& [id, voice] : voices)
            Release(voice);
        for (auto& [id, buffer] : buffers)
            alDeleteBuffers(1, &buffer.buffer);
        alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }

    VoiceData* Voice(VoiceId id)
    {
        auto found = voices.find(id);
        return found == voices.end() ? nullptr : &found->second;
    }

    const BufferData* Buffer(BufferId id) const
    {
        auto found = buffers.find(id);
        return found == buffers.end() ? nullptr : &found->second;
    }

    void Release(VoiceData& voice)
    {
        EndStream(voice);
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        if (voice.filter) {
            alSourcei(voice.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
            alDeleteFilters(1, &voice.filter);
        }
        alDeleteSources(1, &voice.source);
    }

    void ApplyEfx(VoiceData& voice)
    {
        if (!voice.filter)
            return;
        alFilterf(voice.filter, AL_LOWPASS_GAIN, 1.f);
        alFilterf(voice.filter, AL_LOWPASS_GAINHF, ShelfGainFor(voice.lowPass));
        // A source takes over the filter's values when the filter is attached, so it has to be
        // attached again after each change for the new gain to be heard.
        alSourcei(voice.source, AL_DIRECT_FILTER, static_cast<ALint>(voice.filter));
    }

    // Streaming, for the software filter.
    void EndStream(VoiceData& voice)
    {
        if (!voice.stream)
            return;
        alSourceStop(voice.source);
        // Empties the queue; chunks that are still queued could not be deleted.
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteBuffers(STREAM_CHUNKS, voice.stream->buffers.data());
        voice.stream.reset();
    }

    // Filters the next frames from the cursor into the chunk and queues it; false means nothing
    // was queued. A 10000-frame clip that does not loop gives chunks starting at 0, 4096 and 8192,
    // the last with 1808 frames, and the fourth call sets finished. A looping clip goes on at 0
    // instead.
    bool QueueChunk(VoiceData& voice, ALuint chunk)
    {
        Stream& stream = *voice.stream;
        const BufferData* data = Buffer(voice.buffer);
        if (!data || stream.finished || data->frames <= 0)
            return false;
        if (stream.cursor >= data->frames) {
            if (!voice.looping) {
                stream.finished = true;
                return false;
            }
            stream.cursor = 0;
        }
        const int frames = std::min(STREAM_CHUNK_FRAMES, data->frames - stream.cursor);
        // Samples are interleaved, so frames are multiplied by channels: frame 4096 of a stereo
        // clip begins at sample 8192.
        const std::size_t first = static_cast<std::size_t>(stream.cursor) * static_cast<std::size_t>(data->channels);
        const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(data->channels);
        stream.scratch.assign(
            data->samples.begin() + static_cast<std::ptrdiff_t>(first), data->samples.begin() + static_cast<std::ptrdiff_t>(first + count));
        // Done for each chunk so that a changed cutoff applies from the next one filled. The
        // filter's history carries over, which joins the chunks without a seam.
        stream.filter.Configure(voice.lowPass, data->frequency, data->channels);
        stream.filter.Process(stream.scratch);
        alBufferData(
            chunk, FormatFor(data->channels), stream.scratch.data(), static_cast<ALsizei>(count * sizeof(std::int16_t)), data->frequency);
        alSourceQueueBuffers(voice.source, 1, &chunk);
        stream.queuedStarts.push_back(stream.cursor);
        stream.cursor += frames;
        return true;
    }

    void StartStream(VoiceData& voice, int offset)
    {
        EndStream(voice);
        alSourceStop(voice.source);
        // Needed even when EndStream had nothing to end: a source with a whole buffer attached
        // does not accept queued ones.
        alSourcei(voice.source, AL_BUFFER, 0);
        alSourcei(voice.source, AL_LOOPING, AL_FALSE); // the stream loops by requeuing
        voice.stream = std::make_unique<Stream>();
        alGenBuffers(STREAM_CHUNKS, voice.stream->buffers.data());
        voice.stream->cursor = offset;
        for (ALuint chunk : voice.stream->buffers)
            if (!QueueChunk(voice, chunk))
                break;
        alSourcePlay(voice.source);
    }

    // Takes back played chunks and queues them again with new frames. A stopped source reports its
    // whole queue as processed, so after running dry all chunks are exchanged before it is started
    // again. The voice counts as ended only when the source is not playing and nothing is queued.
    void RefillStream(VoiceData& voice)
    {
        Stream& stream = *voice.stream;
        ALint processed = 0;
        alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint chunk = 0;
            alSourceUnqueueBuffers(voice.source, 1, &chunk);
            if (!stream.queuedStarts.empty())
                stream.queuedStarts.pop_front();
            QueueChunk(voice, chunk);
        }
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && !stream.queuedStarts.empty())
            alSourcePlay(voice.source); // ran dry between two frames
        if (state != AL_PLAYING && stream.queuedStarts.empty())
            voice.playing = false;
    }

    // OpenAL counts the offset from the front of the queue, so the front chunk's first frame is
    // added. The modulo handles a loop inside the queue: start 8192 plus 2000 in a 10000-frame
    // clip is frame 192.
    int StreamOffset(VoiceData& voice)
    {
        Stream& stream = *voice.stream;
        const BufferData* data = Buffer(voice.buffer);
        if (!data || stream.queuedStarts.empty())
            return 0;
        ALint within = 0;
        alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &within);
        return (stream.queuedStarts.front() + within) % std::max(data->frames, 1);
    }
};

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> device)
    : _device(std::move(device))
{
}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

void OpenAlAudioBackend::KeepLibrariesOffTheTerminal()
{
    // OpenAL reads its level at its first call; one the user set stays.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Kept loaded: OpenAL's own load of the library then finds the handler set.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL))
        if (auto setHandler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            setHandler(&LogAlsaError);
}

// Returns null when no device or context can be had; Device's destructor then closes what was
// already opened. With useEfx off, cutoffs go through the software filter even where EFX exists.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(Options options)
{
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        Log::Info("[Audio] No OpenAL device could be opened");
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        Log::Info("[Audio] No OpenAL context could be made");
        return nullptr;
    }
    if (options.useEfx && alcIsExtensionPresent(device->device, "ALC_EXT_EFX")) {
        device->alGenFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        device->alDeleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        device->alFilteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        device->alFilterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        // One missing entry point turns EFX off altogether, because the filter code calls these
        // pointers without checking them.
        device->efx = device->alGenFilters && device->alDeleteFilters && device->alFilteri && device->alFilterf;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(device)));
}

std::unique_ptr<AudioBackend> OpenAlAudioBackend::OpenOrSilent()
{
    if (auto backend = Open())
        return backend;
    Log::Warning("[Audio] Playing without sound: no sound device is available");
    return std::make_unique<SilentAudioBackend>();
}

bool OpenAlAudioBackend::HasEfxLowPass() const { return _device->efx; }

AudioBackend::BufferId OpenAlAudioBackend::CreateBuffer(const AudioClip& clip)
{
    const PcmData& pcm = clip.Pcm();
    if (pcm.samples.empty() || (pcm.channels != 1 && pcm.channels != 2)) {
        Log::Warning("[Audio] \"" + clip.Path() + "\" needs one or two channels of samples to play");
        return 0;
    }
    BufferData data;
    alGenBuffers(1, &data.buffer);
    alBufferData(data.buffer, FormatFor(pcm.channels), pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)),
        pcm.frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &data.buffer);
        Log::Warning("[Audio] OpenAL refused the samples of \"" + clip.Path() + "\"");
        return 0;
    }
    data.frames = pcm.Frames();
    data.frequency = pcm.frequency;
    data.channels = pcm.channels;
    // OpenAL makes its own copy of the samples in alBufferData. This second one is for QueueChunk,
    // which reads the clip again piece by piece.
    if (!_device->efx)
        data.samples = pcm.samples;
    const BufferId id = ++_device->lastId;
    _device->buffers.emplace(id, std::move(data));
    return id;
}

void OpenAlAudioBackend::DestroyBuffer(BufferId buffer)
{
    auto found = _device->buffers.find(buffer);
    if (found == _device->buffers.end())
        return;
    // Voices let go of the buffer first, as OpenAL would refuse to delete it otherwise. They stop
    // but keep their other settings.
    for (auto& [id, voice] : _device->voices)
        if (voice.buffer == buffer)
            SetBuffer(id, 0);
    alDeleteBuffers(1, &found->second.buffer);
    _device->buffers.erase(found);
}

AudioBackend::VoiceId OpenAlAudioBackend::CreateVoice()
{
    // Clears an error left by an earlier call, which would otherwise pass for a failure of
    // alGenSources.
    alGetError();
    VoiceData voice;
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE); // no 3D placement: the game's sound is flat
    alSource3f(voice.source, AL_POSITION, 0, 0, 0);
    if (_device->efx) {
        _device->alGenFilters(1, &voice.filter);
        _device->alFilteri(voice.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        _device->ApplyEfx(voice);
    }
    const VoiceId id = ++_device->lastId;
    _device->voices.emplace(id, std::move(voice));
    return id;
}

void OpenAlAudioBackend::DestroyVoice(VoiceId voice)
{
    auto found = _device->voices.find(voice);
    if (found == _device->voices.end())
        return;
    _device->Release(found->second);
    _device->voices.erase(found);
}

// Stops the voice before the exchange, since OpenAL does not change the buffer of a playing
// source. An unknown buffer or 0 leaves the voice empty, and Play then does nothing.
void OpenAlAudioBackend::SetBuffer(VoiceId id, BufferId buffer)
{
    VoiceData* voice = _device->Voice(id);
    if (!voice)
        return;
    _device->EndStream(*voice);
    alSourceStop(voice->source);
    const BufferData* data = _device->Buffer(buffer);
    alSourcei(voice->source, AL_BUFFER, data ? static_cast<ALint>(data->buffer) : 0);
    voice->buffer = data ? buffer : 0;
    voice->pendingOffset = 0;
    voice->playing = false;
}

void OpenAlAudioBackend::SetGain(VoiceId id, float gain)
{
    if (VoiceData* voice = _device->Voice(id))
        alSourcef(voice->source, AL_GAIN, std::max(gain, 0.f));
}

void OpenAlAudioBackend::SetPitch(VoiceId id, float pitch)
{
    if (VoiceData* voice = _device->Voice(id))
        alSourcef(voice->source, AL_PITCH, std::max(pitch, 0.01f));
}

void OpenAlAudioBackend::SetLooping(VoiceId id, bool looping)
{
    VoiceData* voice = _device->Voice(id);
    if (!voice)
        return;
    // A stream does its looping in QueueChunk, so AL_LOOPING stays off for it. Clearing finished
    // lets the next chunk that comes back continue from the clip's start.
    voice->looping = looping;
    if (!voice->stream)
        alSourcei(voice->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    else if (looping)
        voice->stream->finished = false;
}

// With EFX the change reaches the source at once. A voice that already streams only stores it
// here, and the next chunk to be filled picks it up.
void OpenAlAudioBackend::SetLowPass(VoiceId id, float cutoff)
{
    VoiceData* voice = _device->Voice(id);
    if (!voice)
        return;
    voice->lowPass = cutoff;
    if (_device->efx) {
        _device->ApplyEfx(*voice);
        return;
    }
    // Without EFX: once filtered, the voice streams through the software filter from then on.
    if (cutoff < OPEN_LOW_PASS && !voice->wantsStream) {
        voice->wantsStream = true;
        if (voice->playing && !voice->stream) {
            const int offset = SampleOffset(id);
            _device->StartStream(*voice, offset);
        }
    }
}

void OpenAlAudioBackend::Play(VoiceId id)
{
    VoiceData* voice = _device->Voice(id);
    if (!voice || !_device->Buffer(voice->buffer))
        return;
    const int offset = voice->pendingOffset;
    voice->pendingOffset = 0;
    voice->playing = true;
    if (voice->wantsStream) {
        _device->StartStream(*voice, offset);
        return;
    }
    // Back in its initial state, the source keeps an offset set now and starts from it at the next
    // alSourcePlay.
    alSourceRewind(voice->source);
    alSourcei(voice->source, AL_LOOPING, voice->looping ? AL_TRUE : AL_FALSE);
    if (offset > 0)
        alSourcei(voice->source, AL_SAMPLE_OFFSET, offset);
    alSourcePlay(voice->source);
}

void OpenAlAudioBackend::Stop(VoiceId id)
{
    VoiceData* voice = _device->Voice(id);
    if (!voice)
        return;
    if (voice->stream) {
        _device->EndStream(*voice);
        const BufferData* data = _device->Buffer(voice->buffer);
        alSourcei(voice->source, AL_BUFFER, data ? static_cast<ALint>(data->buffer) : 0);
    } else {
        alSourceStop(voice->source);
    }
    voice->pendingOffset = 0;
    voice->playing = false;
}

// A stream is judged by its queue, because its source can stand still for a moment after running
// dry. For a whole buffer the source's state decides, and finding it stopped also clears the
// playing flag.
bool OpenAlAudioBackend::IsPlaying(VoiceId id)
{
    VoiceData* voice = _device->Voice(id);
    if (!voice || !voice->playing)
        return false;
    if (voice->stream)
        return !voice->stream->finished || !voice->stream->queuedStarts.empty();
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && state != AL_PAUSED)
        voice->playing = false;
    return voice->playing;
}

int OpenAlAudioBackend::SampleOffset(VoiceId id)
{
    VoiceData* voice = _device->Voice(id);
    if (!voice)
        return 0;
    if (voice->stream)
        return _device->StreamOffset(*voice);
    if (!IsPlaying(id))
        return voice->pendingOffset;
    ALint offset = 0;
    alGetSourcei(voice->source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

void OpenAlAudioBackend::SetSampleOffset(VoiceId id, int frame)
{
    VoiceData* voice = _device->Voice(id);
    if (!voice)
        return;
    const BufferData* data = _device->Buffer(voice->buffer);
    const int clamped = data ? std::clamp(frame, 0, std::max(data->frames - 1, 0)) : 0;
    // An idle voice just remembers the position for its next Play. A playing stream is rebuilt
    // from the new frame, since its queued chunks hold sound from the old position.
    if (!IsPlaying(id)) {
        voice->pendingOffset = clamped;
        return;
    }
    if (voice->stream)
        _device->StartStream(*voice, clamped);
    else
        alSourcei(voice->source, AL_SAMPLE_OFFSET, clamped);
}

// Only streams need work here; OpenAL plays whole buffers through by itself. The playing test
// leaves out streams that have already ended.
void OpenAlAudioBackend::Update(float)
{
    for (auto& [id, voice] : _device->voices)
        if (voice.stream && voice.playing)
            _device->RefillStream(voice);
}

} // namespace engine::audio
