#pragma once

#include "engine/audio/Forward.h"
#include "engine/core/RunLocal.h"
#include "foundation/time/AbstractBehaviour.h"

#include <map>
#include <optional>
#include <string>

// Sets the mixer's channels from the player's mute settings, mutes everything while an advert or a
// news creative shows, and muffles the music (a low-pass on "bgmDucking") while the phone is open or a
// text message runs outside the title scene.
// Serialised: "_mixer", the resource path of the game's mixer.
class ZofZofAudioManager : public AbstractBehaviour {
public:
    static constexpr const char* VOLUME_MASTER_NAME = "masterVolume";
    static constexpr const char* VOLUME_SFX_NAME = "sfxVolume";
    static constexpr const char* VOLUME_DEVICE_NAME = "deviceVolume";
    static constexpr const char* VOLUME_MUSIC_NAME = "bgmVolume";
    static constexpr const char* DUCKING_NAME = "bgmDucking";
    static constexpr float VALUE_FULL = 0;
    static constexpr float VALUE_EMPTY = -80;
    static constexpr float DUCKING_OFF = 22000;
    static constexpr const char* DEFAULT_MIXER = "Audio/GameMixer";

    // The level the running audio manager keeps on "masterVolume" (its start level, or VALUE_EMPTY
    // while muted); empty when no audio manager has started. Fades that write the master channel
    // (the logo loading screen) read it, and restore it with RestoreMasterVolume.
    static std::optional<float> MasterVolumeLevel();
    // Writes the running manager's master level back to the mixer; false when none has started.
    static bool RestoreMasterVolume();

    void Fields(engine::FieldVisitor& visitor) override;

    void SetAllVolumes();
    float MasterLevel() const;
    bool IsMasterMuted() const;
    float DuckingValue() const { return _duckingValue; }

    void OnAdOpened();
    void OnAdClosed();
    void OnCreativeOpened(bool mute);
    void OnCreativeClosed(bool restore);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::audio::AudioMixer* Mixer() const;
    float StartLevel(const std::string& channel) const;
    void SetChannel(const std::string& channel, bool muted);
    void SetDucking(float amount);

    static inline engine::RunLocal<ZofZofAudioManager*> _running { nullptr };

    std::string _mixer = DEFAULT_MIXER;
    bool _started = false;
    bool _isAdShowing = false;
    bool _isVantryNewsShowing = false;
    float _duckingValueOn = DUCKING_OFF;
    float _duckingValueOff = DUCKING_OFF;
    float _duckingValue = 0;
    std::map<std::string, float> _channelStartVolumes;
};
