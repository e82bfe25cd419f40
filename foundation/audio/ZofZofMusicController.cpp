/*
 * Plays two looping-in-step layers by volume alone: both sources start together, and the layer
 * that is not wanted is held at zero. OnCreated registers the one controller and records each
 * source's volume as its ceiling. StartBGM starts playback once, and OnFrame asks AudioQueries
 * which layer is wanted and moves both volumes towards it.
 */
#include "foundation/audio/ZofZofMusicController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Templates.h"
#include "foundation/audio/AudioQueries.h"
#include "foundation/math/MathUtils.h"
#include "foundation/time/TimeManager.h"

using engine::audio::AudioSource;

ZofZofMusicController& ZofZofMusicController::Instance()
{
    if (*_instance)
        return **_instance;
    if (auto* found = engine::FindObjectOfType<ZofZofMusicController>())
        return *found;
    if (const engine::GameObject* prototype = engine::Templates::Load(RESOURCES_PATH)) {
        engine::GameObject& copy = engine::Instantiate(*prototype);
        // If creating the copy has already run OnCreated, the registered controller is the one to
        // return, since a duplicate copy destroys itself.
        if (*_instance)
            return **_instance;
        if (auto* component = copy.GetComponentInChildren<ZofZofMusicController>(true))
            return *component;
    }
    engine::Log::Warning(std::string("[ZofZofMusicController] No music controller in \"") + RESOURCES_PATH + "\"; playing no music");
    // Gives callers a usable reference even without a template; its tracks are unset, and the
    // other methods skip unset tracks.
    return engine::GameObject::Create("MusicController").AddComponent<ZofZofMusicController>();
}

void ZofZofMusicController::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_defaultTrack", _defaultTrack);
    visitor.Field("_sleepyTrack", _sleepyTrack);
}

void ZofZofMusicController::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // A duplicate returns before _registered is set, so its OnFrame does nothing while it waits to
    // be destroyed.
    if (*_instance) {
        engine::Destroy(gameObject());
        return;
    }
    *_instance = this;
    _registered = true;
    engine::DontDestroyOnLoad(gameObject());
    // The order must match the LayerID values, because the index is cast to LayerID below.
    const std::array<engine::Ref<AudioSource>, 2> tracks { _defaultTrack, _sleepyTrack };
    // Chosen before the loop so that the right layer starts at full value, with no opening
    // cross-fade.
    _currentLayer = WantedLayer();
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        Layer& layer = _layers[i];
        layer._audioSource = tracks[i];
        // Read before ApplyLayer overwrites the source's volume; afterwards the authored ceiling
        // would be lost.
        layer._maxVolume = tracks[i] ? tracks[i]->volume() : 1.f;
        layer._value = static_cast<LayerID>(i) == _currentLayer ? 1.f : 0.f;
        ApplyLayer(layer);
    }
    Preload();
}

void ZofZofMusicController::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // A duplicate being destroyed must not unregister the real controller.
    if (*_instance == this)
        *_instance = nullptr;
}

ZofZofMusicController::LayerID ZofZofMusicController::WantedLayer()
{
    return AudioQueries::Ask(AudioQueries::IsFocusedCreatureSleeping) ? LayerID::Sleepy : LayerID::Default;
}

// The value scales the ceiling: a maximum of 0.8 at value 0.25 gives volume 0.2.
void ZofZofMusicController::ApplyLayer(Layer& layer)
{
    if (AudioSource* source = layer._audioSource.Get())
        source->SetVolume(layer._maxVolume * layer._value);
}

void ZofZofMusicController::Preload()
{
    for (const engine::Ref<AudioSource>& track : { _defaultTrack, _sleepyTrack })
        if (track)
            if (engine::audio::AudioClip* clip = track->Clip())
                clip->LoadAudioData();
}

void ZofZofMusicController::StartBGM(float delay)
{
    if (_bgmStarted)
        return;
    // Set before the wait, so further calls during the delay cannot start a second routine; their
    // delays are ignored.
    _bgmStarted = true;
    StartRoutine(StartBGMRoutine(delay));
}

engine::Routine ZofZofMusicController::StartBGMRoutine(float delay)
{
    co_await TimeManager::WaitForSeconds(*this, delay, TimeManager::Layer::Default);
    // One wait serves both tracks, so they start in the same pass. The unwanted one plays too, at
    // zero volume.
    for (const engine::Ref<AudioSource>& track : { _defaultTrack, _sleepyTrack })
        if (track)
            track->Play();
}

void ZofZofMusicController::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (!_registered)
        return;
    const LayerID wanted = WantedLayer();
    AudioSource* defaultTrack = _layers[static_cast<std::size_t>(LayerID::Default)]._audioSource.Get();
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        Layer& layer = _layers[i];
        const LayerID id = static_cast<LayerID>(i);
        // The wanted layer rises while the other falls, so the two values cross over.
        layer._value = MathUtils::FrameLerp(layer._value, CROSS_FADE_TIME, id == wanted);
        ApplyLayer(layer);
        // Keep the tracks in step: a layer fading in starts where the default track is.
        if (id != LayerID::Default && wanted != _currentLayer && defaultTrack)
            if (AudioSource* source = layer._audioSource.Get())
                source->SetTimeSamples(defaultTrack->timeSamples());
    }
    // Updated after the loop, because each layer compares wanted with the previous layer. Setting
    // it earlier would skip the sync.
    _currentLayer = wanted;
}
