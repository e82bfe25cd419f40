/*
 * Turns several sources of muting into one set of mixer levels. OnFirstFrame records each
 * channel's authored level, joins the settings and advert events and publishes the manager through
 * _running. After that, each handler only changes a flag, and SetAllVolumes works out every
 * channel again from the flags and the settings. Ducking runs on its own path: OnFrame polls
 * AudioQueries and eases a low-pass value. OnDestroyed undoes the joins and the registration.
 */
#include "foundation/audio/ZofZofAudioManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "foundation/audio/AudioQueries.h"
#include "foundation/audio/PublisherAudioEvents.h"
#include "foundation/math/MathUtils.h"
#include "foundation/settings/SettingsData.h"
#include "foundation/tween/Easing.h"

namespace {

// OnFirstFrame records start levels for these names alone; StartLevel answers VALUE_FULL for any
// other channel.
const char* const CHANNELS[] = { ZofZofAudioManager::VOLUME_MASTER_NAME, ZofZofAudioManager::VOLUME_SFX_NAME,
    ZofZofAudioManager::VOLUME_DEVICE_NAME, ZofZofAudioManager::VOLUME_MUSIC_NAME };

} // namespace

// The level is computed from the mute state, not read from the mixer, so a fade in progress does
// not distort it.
std::optional<float> ZofZofAudioManager::MasterVolumeLevel()
{
    if (!(*_running))
        return std::nullopt;
    return (*_running)->MasterLevel();
}

bool ZofZofAudioManager::RestoreMasterVolume()
{
    if (!(*_running))
        return false;
    (*_running)->SetChannel(VOLUME_MASTER_NAME, (*_running)->IsMasterMuted());
    // True means that a manager was running; SetChannel skips the write when no mixer loads.
    return true;
}

void ZofZofAudioManager::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_mixer", _mixer);
}

// Looked up by path on every call and possibly null, so each caller tests the result.
engine::audio::AudioMixer* ZofZofAudioManager::Mixer() const { return engine::audio::AudioMixer::Load(_mixer); }

void ZofZofAudioManager::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    // The unmuted levels are the mixer's authored ones: the mixer outlives this component, so its
    // current levels may still hold an earlier mute or a loading screen's fade.
    const engine::audio::AudioMixer* mixer = Mixer();
    // Must run before SetAllVolumes, which reads this map through StartLevel.
    for (const char* channel : CHANNELS)
        _channelStartVolumes[channel] = mixer ? mixer->AuthoredFloat(channel).value_or(VALUE_FULL) : VALUE_FULL;

    SettingsData::Data().OnSettingsChangedEvent.Join({ this, &ZofZofAudioManager::SetAllVolumes });
    PublisherAudioEvents::AdOpened.Join({ this, &ZofZofAudioManager::OnAdOpened });
    PublisherAudioEvents::AdClosed.Join({ this, &ZofZofAudioManager::OnAdClosed });
    PublisherAudioEvents::CreativeOpened.Join({ this, &ZofZofAudioManager::OnCreativeOpened });
    PublisherAudioEvents::CreativeClosed.Join({ this, &ZofZofAudioManager::OnCreativeClosed });
    // Tells OnFrame and OnDestroyed that the events are joined and the start levels are known.
    _started = true;
    *_running = this;

    SetAllVolumes();

    _duckingValueOff = DUCKING_OFF;
    // The authored cutoff is the fully ducked end. Without one, both ends are 22000 and ducking
    // changes nothing.
    _duckingValueOn = mixer ? mixer->AuthoredFloat(DUCKING_NAME).value_or(DUCKING_OFF) : DUCKING_OFF;
    _isAdShowing = false;
    _isVantryNewsShowing = false;
    // Opens the filter at once, because the mixer may still hold its ducked value.
    SetDucking(0);
}

void ZofZofAudioManager::OnFrame()
{
    AbstractBehaviour::OnFrame();
    if (!_started)
        return;
    const bool show = AudioQueries::Ask(AudioQueries::IsPhoneShowing) || AudioQueries::Ask(AudioQueries::IsTextMessageRunning);
    const bool duck = show && !AudioQueries::Ask(AudioQueries::IsTitleSceneLoaded);
    // Linear progress from 0 to 1, kept between frames, so a reversal halfway continues from where
    // it stands.
    _duckingValue = MathUtils::FrameLerp(_duckingValue, 1, duck);
    // Only the output is eased; storing the eased value back would bend the progress.
    SetDucking(Easing::Ease(Easing::Type::SineOut, 0, 1, _duckingValue));
}

void ZofZofAudioManager::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    if (!_started)
        return;
    // The handlers carry this object's address, so they must leave before it goes away.
    SettingsData::Data().OnSettingsChangedEvent.Leave({ this, &ZofZofAudioManager::SetAllVolumes });
    PublisherAudioEvents::AdOpened.Leave({ this, &ZofZofAudioManager::OnAdOpened });
    PublisherAudioEvents::AdClosed.Leave({ this, &ZofZofAudioManager::OnAdClosed });
    PublisherAudioEvents::CreativeOpened.Leave({ this, &ZofZofAudioManager::OnCreativeOpened });
    PublisherAudioEvents::CreativeClosed.Leave({ this, &ZofZofAudioManager::OnCreativeClosed });
    // Another manager may have registered since; its entry must stay.
    if (*_running == this)
        *_running = nullptr;
}

// The three causes are independent: closing an advert does not unmute while news shows or the
// player has muted the master.
bool ZofZofAudioManager::IsMasterMuted() const { return SettingsData::Data().AudioMasterMuted() || _isAdShowing || _isVantryNewsShowing; }

float ZofZofAudioManager::StartLevel(const std::string& channel) const
{
    auto found = _channelStartVolumes.find(channel);
    return found == _channelStartVolumes.end() ? VALUE_FULL : found->second;
}

float ZofZofAudioManager::MasterLevel() const { return IsMasterMuted() ? VALUE_EMPTY : StartLevel(VOLUME_MASTER_NAME); }

void ZofZofAudioManager::SetAllVolumes()
{
    const SettingsData& settings = SettingsData::Data();
    SetChannel(VOLUME_MASTER_NAME, IsMasterMuted());
    SetChannel(VOLUME_SFX_NAME, settings.AudioSfxMuted());
    SetChannel(VOLUME_DEVICE_NAME, settings.AudioDeviceMuted());
    SetChannel(VOLUME_MUSIC_NAME, settings.AudioMusicMuted());
}

void ZofZofAudioManager::SetChannel(const std::string& channel, bool muted)
{
    if (engine::audio::AudioMixer* mixer = Mixer())
        mixer->SetFloat(channel, muted ? VALUE_EMPTY : StartLevel(channel));
}

// Amount 0 is open and 1 is fully ducked. With an authored cutoff of 1000, amount 0.5 gives 22000
// + (1000 - 22000) * 0.5 = 11500.
void ZofZofAudioManager::SetDucking(float amount)
{
    if (engine::audio::AudioMixer* mixer = Mixer())
        mixer->SetFloat(DUCKING_NAME, _duckingValueOff + (_duckingValueOn - _duckingValueOff) * amount);
}

void ZofZofAudioManager::OnAdOpened()
{
    _isAdShowing = true;
    SetAllVolumes();
}

void ZofZofAudioManager::OnAdClosed()
{
    _isAdShowing = false;
    SetAllVolumes();
}

void ZofZofAudioManager::OnCreativeOpened(bool mute)
{
    // A creative that opens without muting leaves the flag alone, so an earlier mute stays in
    // force.
    if (!mute)
        return;
    _isVantryNewsShowing = true;
    SetAllVolumes();
}

void ZofZofAudioManager::OnCreativeClosed(bool restore)
{
    // Without restore the mute outlasts the creative, until a later close asks for restoring.
    if (!restore)
        return;
    _isVantryNewsShowing = false;
    SetAllVolumes();
}
