#pragma once

#include "engine/audio/AudioDecoder.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::audio {

// A sound by resource path: assets/<path>.wav or assets/<path>.ogg. Clips are kept for the whole run;
// their samples are decoded on first play or on LoadAudioData.
class AudioClip {
public:
    enum class LoadState { Unloaded, Loaded, Failed };

    // The clip of a resource path, or null when neither file exists (one warning per path).
    static AudioClip* Find(std::string_view path);
    // Makes an in-memory clip under a path, or replaces the samples of the clip of that path.
    static AudioClip& Create(std::string path, PcmData pcm);

    const std::string& Path() const { return _path; }
    // Decodes the file once; false (logged once) when it cannot be read.
    bool LoadAudioData();
    LoadState loadState() const { return _state; }
    int Channels() const { return _pcm.channels; }
    int Frequency() const { return _pcm.frequency; }
    int Frames() const { return _pcm.Frames(); }
    float Length() const;
    const PcmData& Pcm() const { return _pcm; }
    // Changes whenever the samples change, so that device buffers made from older samples are remade.
    std::uint32_t Version() const { return _version; }

    AudioClip(std::string path, std::string file);

private:
    std::string _path;
    std::string _file; // empty for in-memory clips
    LoadState _state = LoadState::Unloaded;
    PcmData _pcm;
    std::uint32_t _version = 1;
};

} // namespace engine::audio
