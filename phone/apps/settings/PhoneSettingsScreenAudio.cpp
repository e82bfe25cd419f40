/*
 * Connects three toggles to the saved mute flags. Each toggle starts from its flag and writes back
 * through its own handler; the flags say "muted" while the toggles say "audible", so the value is
 * inverted in both directions.
 */
#include "phone/apps/settings/PhoneSettingsScreenAudio.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/widgets/Toggle.h"
#include "foundation/settings/SettingsData.h"

namespace PhoneUI::Settings {

void PhoneSettingsScreenAudio::OnCreated()
{
    PhoneSettingsScreenSection::OnCreated();
    SettingsData& settings = SettingsData::Data();
    // With AfterSetting the click sound is requested once the new mute flag is stored. Switching
    // effects on therefore clears the mute first and asks for the sound second.
    Bind(_music.Get(), !settings.AudioMusicMuted(), { this, &PhoneSettingsScreenAudio::OnMusicValueChanged }, SoundOrder::AfterSetting);
    Bind(_sfx.Get(), !settings.AudioSfxMuted(), { this, &PhoneSettingsScreenAudio::OnSfxValueChanged }, SoundOrder::AfterSetting);
    Bind(_device.Get(), !settings.AudioDeviceMuted(), { this, &PhoneSettingsScreenAudio::OnDeviceValueChanged }, SoundOrder::AfterSetting);
}

// A toggle value of true stores muted as false.
void PhoneSettingsScreenAudio::OnMusicValueChanged(bool value) { SettingsData::Data().SetAudioMusicMuted(!value); }
void PhoneSettingsScreenAudio::OnSfxValueChanged(bool value) { SettingsData::Data().SetAudioSfxMuted(!value); }
void PhoneSettingsScreenAudio::OnDeviceValueChanged(bool value) { SettingsData::Data().SetAudioDeviceMuted(!value); }

void PhoneSettingsScreenAudio::Fields(engine::FieldVisitor& visitor)
{
    PhoneSettingsScreenSection::Fields(visitor);
    visitor.Field("_music", _music);
    visitor.Field("_sfx", _sfx);
    visitor.Field("_device", _device);
}

} // namespace PhoneUI::Settings
