#pragma once

#include "engine/core/Event.h"

#include <string>

// The player's device settings, kept apart from the save in the preferences entry "zofzof_settings":
// never copied to the cloud and untouched by a data reset. Every setter stores the value, applies the
// settings (PushChanges) and saves, even when the value does not change.
class SettingsData {
public:
    static constexpr const char* KEY = "zofzof_settings";

    // The single instance, loaded on first use (a missing or unreadable entry gives the defaults,
    // saved at once).
    static SettingsData& Data();
    // Forgets the instance so the next Data() reads the store again (tests, a replaced store).
    static void Reload();

    bool AudioMasterMuted() const { return _audioMasterMuted; }
    void SetAudioMasterMuted(bool value) { Set(_audioMasterMuted, value); }
    bool AudioMusicMuted() const { return _audioMusicMuted; }
    void SetAudioMusicMuted(bool value) { Set(_audioMusicMuted, value); }
    bool AudioSfxMuted() const { return _audioSfxMuted; }
    void SetAudioSfxMuted(bool value) { Set(_audioSfxMuted, value); }
    bool AudioDeviceMuted() const { return _audioDeviceMuted; }
    void SetAudioDeviceMuted(bool value) { Set(_audioDeviceMuted, value); }
    bool DeviceScreenDropShadowEnabled() const { return _deviceScreenDropShadowEnabled; }
    void SetDeviceScreenDropShadowEnabled(bool value) { Set(_deviceScreenDropShadowEnabled, value); }
    bool DeviceScreenMotionBlurEnabled() const { return _deviceScreenMotionBlurEnabled; }
    void SetDeviceScreenMotionBlurEnabled(bool value) { Set(_deviceScreenMotionBlurEnabled, value); }
    bool GraphicJitterEnabled() const { return _graphicJitterEnabled; }
    void SetGraphicJitterEnabled(bool value) { Set(_graphicJitterEnabled, value); }
    bool DeviceButtonsEnabled() const { return _deviceButtonsEnabled; }
    void SetDeviceButtonsEnabled(bool value) { Set(_deviceButtonsEnabled, value); }
    bool HelpEnabled() const { return _helpEnabled; }
    void SetHelpEnabled(bool value) { Set(_helpEnabled, value); }
    bool VibrationEnabled() const { return _vibrationEnabled; }
    void SetVibrationEnabled(bool value) { Set(_vibrationEnabled, value); }
    bool HasSplashScreenBeenViewed() const { return _hasSplashScreenBeenViewed; }
    void SetHasSplashScreenBeenViewed(bool value) { Set(_hasSplashScreenBeenViewed, value); }

    // Applies the jitter flag to the HUD effect's global switch, then raises OnSettingsChangedEvent.
    void PushChanges();
    // Stores the record and flushes the preferences store, so a setting survives a crash.
    void Save();

    engine::Event<> OnSettingsChangedEvent;

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_audioMasterMuted", _audioMasterMuted);
        visitor.Field("_audioMusicMuted", _audioMusicMuted);
        visitor.Field("_audioSfxMuted", _audioSfxMuted);
        visitor.Field("_audioDeviceMuted", _audioDeviceMuted);
        visitor.Field("_deviceScreenDropShadowEnabled", _deviceScreenDropShadowEnabled);
        visitor.Field("_deviceScreenMotionBlurEnabled", _deviceScreenMotionBlurEnabled);
        visitor.Field("_graphicJitterEnabled", _graphicJitterEnabled);
        visitor.Field("_deviceButtonsEnabled", _deviceButtonsEnabled);
        visitor.Field("_helpEnabled", _helpEnabled);
        visitor.Field("_vibrationEnabled", _vibrationEnabled);
        visitor.Field("_hasSplashScreenBeenViewed", _hasSplashScreenBeenViewed);
    }

private:
    void Set(bool& field, bool value)
    {
        field = value;
        PushChanges();
        Save();
    }

    bool _audioMasterMuted = false;
    bool _audioMusicMuted = false;
    bool _audioSfxMuted = false;
    bool _audioDeviceMuted = false;
    bool _deviceScreenDropShadowEnabled = true;
    bool _deviceScreenMotionBlurEnabled = true;
    bool _graphicJitterEnabled = true;
    bool _deviceButtonsEnabled = true;
    bool _helpEnabled = true;
    bool _vibrationEnabled = true;
    bool _hasSplashScreenBeenViewed = false;
};
