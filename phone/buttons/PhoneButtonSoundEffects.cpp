/*
 * Joins the button's press and release sound events at creation; each leads through PlayDown or
 * PlayUp to PlaySound, which turns a ButtonSound into an audio key. Unless the fields say
 * otherwise, a press plays the default sound and a release is silent.
 */
#include "phone/buttons/PhoneButtonSoundEffects.h"

#include "phone/buttons/AbstractPhoneButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/audio/AudioManager.h"

#include <string>

void PhoneButtonSoundEffects::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _button = engine::Ref<AbstractPhoneButton>(gameObject().GetComponent<AbstractPhoneButton>());
    // With no button on the object nothing is joined, but PlayDown and PlayUp can still be called
    // directly.
    if (_button) {
        _button->OnPlaySoundEffectDownEvent.Join({ this, &PhoneButtonSoundEffects::PlayDown });
        _button->OnPlaySoundEffectUpEvent.Join({ this, &PhoneButtonSoundEffects::PlayUp });
    }
}

void PhoneButtonSoundEffects::PlayDown() { PlaySound(_soundOnPress, _customPressSound); }

void PhoneButtonSoundEffects::PlayUp() { PlaySound(_soundOnRelease, _customReleaseSound); }

void PhoneButtonSoundEffects::PlaySound(ButtonSound sound, std::string_view custom)
{
    switch (sound) {
    case ButtonSound::None: return;
    case ButtonSound::Default: AudioManager::PlaySFX("phone_button_default"); return;
    case ButtonSound::Confirm: AudioManager::PlaySFX("phone_confirm"); return;
    case ButtonSound::Cancel: AudioManager::PlaySFX("phone_cancel"); return;
    case ButtonSound::Back: AudioManager::PlaySFX("phone_back"); return;
    case ButtonSound::Custom:
        if (!custom.empty())
            AudioManager::PlaySFX(custom);
        return;
    }
    // Each case above returns, so this is reached just by a number outside the enum's values, such
    // as 12; it is logged and no sound plays.
    engine::Log::Error("[AbstractPhoneButton] ButtonSound." + EnumUtils<ButtonSound>::ToString(sound) + " has not been configured!");
}

void PhoneButtonSoundEffects::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_soundOnPress", _soundOnPress);
    visitor.Field("_customPressSound", _customPressSound);
    visitor.Field("_soundOnRelease", _soundOnRelease);
    visitor.Field("_customReleaseSound", _customReleaseSound);
}
