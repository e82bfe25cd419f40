/*
 * Finds sounds by resource path and keeps one AudioClip per path in the current run's asset cache.
 * Find only locates the file; LoadAudioData decodes it later, while Create supplies samples
 * directly. Both ways of filling a clip raise its version.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/resources/Resources.h"

#include <memory>
#include <set>

namespace engine::audio {

namespace {

// Paths warned about; a missing clip is looked for again on every call.
std::set<std::string, std::less<>>& Missing()
{
    static RunLocal<std::set<std::string, std::less<>>> missing;
    return *missing;
}

} // namespace

AudioClip::AudioClip(std::string path, std::string file)
    : _path(std::move(path))
    , _file(std::move(file))
{
}

AudioClip* AudioClip::Find(std::string_view path)
{
    AssetCache& assets = RunContext::Current().Assets();
    if (AudioClip* found = assets.Find<AudioClip>(path))
        return found;
    auto file = Resources::Locate(path, { ".wav", ".ogg" });
    if (!file) {
        if (Missing().insert(std::string(path)).second)
            Log::Warning("[AudioClip] No sound file for \"" + std::string(path) + "\" (.wav or .ogg)");
        return nullptr;
    }
    // Forgetting the path lets the warning appear again if a later lookup fails.
    Missing().erase(std::string(path));
    return assets.Put(path, std::make_unique<AudioClip>(std::string(path), file->string()));
}

AudioClip& AudioClip::Create(std::string path, PcmData pcm)
{
    AssetCache& assets = RunContext::Current().Assets();
    AudioClip* clip = assets.Find<AudioClip>(path);
    if (!clip)
        clip = assets.Put(path, std::make_unique<AudioClip>(path, std::string()));
    clip->_file.clear();
    clip->_pcm = std::move(pcm);
    // Being marked Loaded keeps LoadAudioData from looking for a file, even if an earlier decode
    // had failed.
    clip->_state = LoadState::Loaded;
    ++clip->_version;
    return *clip;
}

bool AudioClip::LoadAudioData()
{
    // A failed decode is remembered: later calls return false without reading the file again.
    if (_state != LoadState::Unloaded)
        return _state == LoadState::Loaded;
    auto bytes = Resources::LoadBytes(_path, { ".wav", ".ogg" });
    std::string error = "unreadable file";
    std::optional<PcmData> pcm;
    if (bytes) {
        // The leading bytes choose the decoder, so Ogg data in a .wav file still decodes.
        const bool ogg = bytes->size() >= 4 && std::equal(bytes->begin(), bytes->begin() + 4, "OggS");
        pcm = ogg ? AudioDecoder::DecodeOgg(*bytes, error) : AudioDecoder::DecodeWav(*bytes, error);
    }
    if (!pcm) {
        _state = LoadState::Failed;
        Log::Warning("[AudioClip] Cannot read \"" + _file + "\": " + error);
        return false;
    }
    _pcm = std::move(*pcm);
    _state = LoadState::Loaded;
    ++_version;
    return true;
}

// Gives 0 until samples exist; 22050 frames at 44100 Hz give 0.5 seconds.
float AudioClip::Length() const { return _pcm.frequency > 0 ? static_cast<float>(Frames()) / static_cast<float>(_pcm.frequency) : 0.f; }

} // namespace engine::audio
