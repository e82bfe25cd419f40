#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// A component holding sound groups: each a trigger key with one or more audio sources, one of which
// plays (once, overlapping earlier plays) when the key is played. Ids a group does not know are ignored.
// Serialised: "_mixer" (resource path of the mixer) and "_mixerGroup" (its output group; empty keeps
// each source's own output), "_sounds" (the sound groups).
class AbstractAudioGroup : public AbstractBehaviour {
public:
    using FadeCompleteHandler = std::function<void(const std::string& trigger)>;

    class SoundGroup {
    public:
        class Source {
        public:
            engine::Ref<engine::audio::AudioSource> audio;
            bool randomPitch = false;
            float pitchRange = 0.1f;
            // The audio source's own volume and pitch, recorded when the group is created.
            float volume = 1;
            float pitch = 1;

            void Fields(engine::FieldVisitor& visitor);
        };

        std::string trigger;
        std::vector<Source> sources = std::vector<Source>(1);

        void Fields(engine::FieldVisitor& visitor);

        void Initialise(AbstractAudioGroup& owner);
        void Play();
        void PlayLooped();
        void Stop();
        bool IsPlaying() const;
        float Volume() const { return _volume; }
        // Each source's volume becomes its recorded volume times this.
        void SetVolume(float volume);
        void FadeVolumeTo(float from, float to, float time, FadeCompleteHandler onComplete);

    private:
        Source* PickSource();
        engine::Routine FadeRoutine(float from, float to, float time, FadeCompleteHandler onComplete);

        AbstractAudioGroup* _audioGroup = nullptr; // the owner, which outlives its sound groups
        float _volume = 1;
        engine::RoutineHandle _fadeRoutine;
    };

    void Fields(engine::FieldVisitor& visitor) override;

    void Play(const std::string& id);
    void PlayLooped(const std::string& id);
    void Stop(const std::string& id);
    void StopAll();
    void FadeIn(const std::string& id, float time);
    void FadeOut(const std::string& id, float time);
    void FadeVolume(const std::string& id, float from, float to, float time, FadeCompleteHandler onComplete = {});

    bool Knows(const std::string& id) const { return _dict.contains(id); }
    const std::vector<SoundGroup>& Sounds() const { return _sounds; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void AddEvents() { }
    virtual void RemoveEvents() { }

    SoundGroup* Find(const std::string& id);

private:
    std::string _mixer;
    std::string _mixerGroup;
    std::vector<SoundGroup> _sounds;
    std::map<std::string, std::size_t> _dict;
};
