#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <map>
#include <memory>
#include <set>

namespace engine::audio {

namespace {

struct ClipTable {
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> missing; // warned once; looked for again on every call
};

ClipTable& Table()
{
    static ClipTable table;
    return table;
}

} // namespace

AudioClip::AudioClip(std::string path, std::string file)
    : _path(std::move(path))
    , _file(std::move(file))
{
}

AudioClip* AudioClip::Find(std::string_view path)
{
    ClipTable& table = Table();
    if (auto found = table.clips.find(path); found != table.clips.end())
        return found->second.get();
    auto file = Resources::Locate(path, { ".wav", ".ogg" });
    if (!file) {
        if (table.missing.insert(std::string(path)).second)
            Log::Warning("[AudioClip] No sound file for \"" + std::string(path) + "\" (.wav or .ogg)");
        return nullptr;
    }
    table.missing.erase(std::string(path));
    auto clip = std::make_unique<AudioClip>(std::string(path), file->string());
    AudioClip* result = clip.get();
    table.clips.emplace(std::string(path), std::move(clip));
    return result;
}

AudioClip& AudioClip::Create(std::string path, PcmData pcm)
{
    ClipTable& table = Table();
    auto& slot = table.clips[path];
    if (!slot)
        slot = std::make_unique<AudioClip>(path, std::string());
    slot->_file.clear();
    slot->_pcm = std::move(pcm);
    slot->_state = LoadState::Loaded;
    ++slot->_version;
    return *slot;
}

bool AudioClip::LoadAudioData()
{
    if (_state != LoadState::Unloaded)
        return _state == LoadState::Loaded;
    auto bytes = Resources::LoadBytes(_path, { ".wav", ".ogg" });
    std::string error = "unreadable file";
    std::optional<PcmData> pcm;
    if (bytes) {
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

float AudioClip::Length() const
{
    return _pcm.frequency > 0 ? static_cast<float>(Frames()) / static_cast<float>(_pcm.frequency) : 0.f;
}

} // namespace engine::audio
