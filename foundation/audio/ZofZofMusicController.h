#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "foundation/time/AbstractBehaviour.h"

#include <array>

// The background music: two tracks that always play together, the normal one and the sleepy one,
// cross-faded to the sleepy track while the focused device's creature sleeps. One controller lives
// across scene changes; a second one destroys itself.
// Serialised: "_defaultTrack" and "_sleepyTrack", the two audio sources.
class ZofZofMusicController : public AbstractBehaviour {
public:
    enum class LayerID : int { Default = 0, Sleepy = 1 };

    static constexpr const char* RESOURCES_PATH = "Music/MusicController";
    static constexpr float CROSS_FADE_TIME = 0.5f;

    struct Layer {
        engine::Ref<engine::audio::AudioSource> _audioSource;
        float _value = 0;
        float _maxVolume = 1;
    };

    // The registered controller; else one found in the loaded scenes; else a copy of the packaged
    // template (an empty controller, with a warning, when the template is missing).
    static ZofZofMusicController& Instance();
    static bool HasInstance() { return *_instance != nullptr; }

    // The first call waits `delay` seconds of Default-layer time, then starts both tracks together.
    void StartBGM(float delay);
    // Asks both tracks' clips to load their audio data.
    void Preload();

    bool IsBGMStarted() const { return _bgmStarted; }
    LayerID CurrentLayer() const { return _currentLayer; }
    const Layer& GetLayer(LayerID id) const { return _layers[static_cast<std::size_t>(id)]; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    static LayerID WantedLayer();
    engine::Routine StartBGMRoutine(float delay);
    void ApplyLayer(Layer& layer);

    static inline engine::RunLocal<ZofZofMusicController*> _instance { nullptr };

    engine::Ref<engine::audio::AudioSource> _defaultTrack;
    engine::Ref<engine::audio::AudioSource> _sleepyTrack;
    std::array<Layer, 2> _layers {};
    bool _registered = false;
    bool _bgmStarted = false;
    LayerID _currentLayer = LayerID::Default;
};

constexpr auto EnumEntries(ZofZofMusicController::LayerID)
{
    using enum ZofZofMusicController::LayerID;
    return std::to_array<EnumEntry<ZofZofMusicController::LayerID>>({ { Default, "Default" }, { Sleepy, "Sleepy" } });
}
