#pragma once

#include "engine/audio/Forward.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

#include <string>

namespace engine::audio {

// Plays a clip through an output group of a mixer. Play restarts the source's own voice; PlayOneShot
// adds a voice that overlaps whatever is playing and ends by itself. Volume changes reach every voice
// of the source; a one-shot keeps the pitch it started with.
// Serialised: "_clip" (resource path), "_volume", "_pitch", "_loop", "_playOnAwake", "_mixer"
// (resource path of the mixer), "_mixerGroup" (group name).
class AudioSource : public Component {
public:
    AudioSource() = default;

    void Fields(FieldVisitor& visitor) override;

    const std::string& ClipPath() const { return _clip; }
    void SetClip(std::string path) { _clip = std::move(path); }
    // The clip, or null (one warning per path) when the path has no sound file.
    AudioClip* Clip() const;

    float volume() const { return _volume; }
    void SetVolume(float volume); // 0..1
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);   // kept within 0.01..3
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    const std::string& MixerPath() const { return _mixer; }
    const std::string& MixerGroup() const { return _mixerGroup; }
    // Routes the source to a mixer's group; an empty mixer path routes it nowhere (full gain).
    void SetOutput(std::string mixerPath, std::string group);

    void Play();
    void PlayOneShot(float volumeScale = 1);
    void PlayOneShot(AudioClip& clip, float volumeScale = 1);
    // Stops the source's voice and its one-shots.
    void Stop();
    // True while the source's voice or any of its one-shots plays.
    bool isPlaying() const;
    // The position of the source's own voice in sample frames of its clip.
    int timeSamples() const;
    void SetTimeSamples(int frame);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _playOnAwake = true;
    std::string _mixer;
    std::string _mixerGroup;
};

} // namespace engine::audio
