/*
 * Plays sounds by trigger key. On creation the group routes its child audio sources to the mixer
 * output, then prepares each sound group and indexes it by trigger. The id-based calls look up
 * that index and hand the work to the sound group found, which acts on one picked source or on all
 * of them. Fades run as routines on the owning component and work through SetVolume, so they scale
 * the recorded volumes rather than replace them.
 */
#include "foundation/audio/AbstractAudioGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"

#include <algorithm>

using engine::audio::AudioSource;

void AbstractAudioGroup::SoundGroup::Source::Fields(engine::FieldVisitor& visitor)
{
    // The recorded volume and pitch are not visited, because Initialise reads them from the audio
    // source.
    visitor.Field("audio", audio);
    visitor.Field("randomPitch", randomPitch);
    visitor.Field("pitchRange", pitchRange);
}

void AbstractAudioGroup::SoundGroup::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("trigger", trigger);
    visitor.Field("sources", sources);
}

void AbstractAudioGroup::SoundGroup::Initialise(AbstractAudioGroup& owner)
{
    _audioGroup = &owner;
    // Entries without an audio source must go first, since the loop below dereferences every one
    // that is left.
    std::erase_if(sources, [](const Source& source) { return !source.audio; });
    for (Source& source : sources) {
        source.volume = source.audio->volume();
        source.pitch = source.audio->pitch();
    }
    SetVolume(1);
}

AbstractAudioGroup::SoundGroup::Source* AbstractAudioGroup::SoundGroup::PickSource()
{
    if (sources.empty())
        return nullptr;
    // The clamp keeps the index valid even if the generator returns the upper bound itself.
    const int index = engine::Services::Rng().Range(0, static_cast<int>(sources.size()));
    return &sources[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(sources.size()) - 1))];
}

void AbstractAudioGroup::SoundGroup::Play()
{
    Source* source = PickSource();
    if (!source) {
        engine::Log::Error("[AbstractAudioGroup] Audio Group (" + (_audioGroup ? _audioGroup->gameObject().Name() : std::string())
                + ") contins key '" + trigger + "' but returned no clips!",
            _audioGroup ? &_audioGroup->gameObject() : nullptr);
        return;
    }
    AudioSource* audio = source->audio.Get();
    if (!audio)
        return; // its object has been destroyed since
    // Starting from the recorded pitch keeps random shifts from adding up over repeated plays.
    // With pitch 1 and pitchRange 0.1 the result lies between 0.95 and 1.05.
    float pitch = source->pitch;
    if (source->randomPitch)
        pitch += engine::Services::Rng().Range(-source->pitchRange / 2.f, source->pitchRange / 2.f);
    audio->SetPitch(pitch);
    audio->PlayOneShot();
}

void AbstractAudioGroup::SoundGroup::PlayLooped()
{
    Source* source = PickSource();
    if (!source || !source->audio)
        return;
    source->audio->SetLoop(true);
    source->audio->Play();
}

void AbstractAudioGroup::SoundGroup::Stop()
{
    for (Source& source : sources) {
        if (AudioSource* audio = source.audio.Get()) {
            // Undoes the loop flag set by PlayLooped.
            audio->SetLoop(false);
            audio->Stop();
        }
    }
}

bool AbstractAudioGroup::SoundGroup::IsPlaying() const
{
    return std::any_of(sources.begin(), sources.end(), [](const Source& source) { return source.audio && source.audio->isPlaying(); });
}

void AbstractAudioGroup::SoundGroup::SetVolume(float volume)
{
    _volume = volume;
    // A source recorded at 0.8 plays at 0.4 when the group volume is 0.5.
    for (Source& source : sources)
        if (AudioSource* audio = source.audio.Get())
            audio->SetVolume(source.volume * volume);
}

void AbstractAudioGroup::SoundGroup::FadeVolumeTo(float from, float to, float time, FadeCompleteHandler onComplete)
{
    if (!_audioGroup)
        return;
    // One fade runs at a time per group, so two cannot fight over the volume. A replaced fade does
    // not reach its completion handler.
    _audioGroup->StopRoutine(_fadeRoutine);
    _fadeRoutine = _audioGroup->StartRoutine(FadeRoutine(from, to, time, std::move(onComplete)));
}

engine::Routine AbstractAudioGroup::SoundGroup::FadeRoutine(float from, float to, float time, FadeCompleteHandler onComplete)
{
    float elapsed = 0;
    // A time of zero or less skips the loop and goes straight to the target. Fading from 0 to 1
    // over 2 seconds gives 0.25 once 0.5 seconds have elapsed.
    while (elapsed < time) {
        SetVolume(from + (to - from) * std::clamp(elapsed / time, 0.f, 1.f));
        elapsed += _audioGroup->LocalDeltaTime();
        co_await engine::WaitFrame {};
    }
    // The loop's last step falls short of the target, so it is set exactly before the handler
    // runs.
    SetVolume(to);
    if (onComplete)
        onComplete(trigger);
}

void AbstractAudioGroup::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_mixer", _mixer);
    visitor.Field("_mixerGroup", _mixerGroup);
    visitor.Field("_sounds", _sounds);
}

void AbstractAudioGroup::OnCreated()
{
    AbstractBehaviour::OnCreated();
    for (AudioSource* audio : gameObject().GetComponentsInChildren<AudioSource>(true)) {
        audio->SetPlayOnAwake(false);
        if (!_mixerGroup.empty())
            audio->SetOutput(_mixer, _mixerGroup);
    }
    AddEvents();
    _dict.clear();
    for (std::size_t i = 0; i < _sounds.size(); ++i) {
        _sounds[i].Initialise(*this);
        // The index stores positions in _sounds. When two groups share a trigger, the later one is
        // found by id, while StopAll still reaches both.
        _dict[_sounds[i].trigger] = i;
    }
}

void AbstractAudioGroup::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    RemoveEvents();
}

AbstractAudioGroup::SoundGroup* AbstractAudioGroup::Find(const std::string& id)
{
    auto found = _dict.find(id);
    return found == _dict.end() ? nullptr : &_sounds[found->second];
}

void AbstractAudioGroup::Play(const std::string& id)
{
    if (SoundGroup* group = Find(id))
        group->Play();
}

void AbstractAudioGroup::PlayLooped(const std::string& id)
{
    if (SoundGroup* group = Find(id))
        group->PlayLooped();
}

void AbstractAudioGroup::Stop(const std::string& id)
{
    if (SoundGroup* group = Find(id))
        group->Stop();
}

void AbstractAudioGroup::StopAll()
{
    for (SoundGroup& group : _sounds)
        group.Stop();
}

void AbstractAudioGroup::FadeIn(const std::string& id, float time)
{
    SoundGroup* group = Find(id);
    if (!group || group->IsPlaying())
        return;
    // Silenced before playback starts, so nothing is heard at the old volume ahead of the fade's
    // first step.
    group->SetVolume(0);
    group->PlayLooped();
    group->FadeVolumeTo(0, 1, time, {});
}

void AbstractAudioGroup::FadeOut(const std::string& id, float time)
{
    SoundGroup* group = Find(id);
    if (!group)
        return;
    // Starts from the current group volume, so a fade-out that interrupts another fade continues
    // without a jump. The sources stop only once the volume has reached 0.
    group->FadeVolumeTo(group->Volume(), 0, time, [this](const std::string& trigger) { Stop(trigger); });
}

void AbstractAudioGroup::FadeVolume(const std::string& id, float from, float to, float time, FadeCompleteHandler onComplete)
{
    if (SoundGroup* group = Find(id))
        group->FadeVolumeTo(from, to, time, std::move(onComplete));
}
