/*
 * Keeps each audio source's authored clip path from init, so a later execution can return to it
 * after another language has replaced the clip.
 */
#include "localisation/LocalizerAudioProcessor.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace Brackle::Localisation {

LocalizerAudioProcessor::LocalizerAudioProcessor()
{
    AddInitMethod<engine::audio::AudioSource>(
        [this](Localizer&, engine::audio::AudioSource& source) { _authored.Remember(source, source.ClipPath()); });
    AddProcessorMethod<engine::audio::AudioSource>([this](Localizer&, engine::audio::AudioSource& source) {
        // The check lets a path through only when a clip is found for it.
        source.SetClip(GetResourcePath(source.ClipPath(), _authored.Find(source),
            [](const std::string& path) { return engine::audio::AudioClip::Find(path) != nullptr; }));
    });
}

} // namespace Brackle::Localisation
