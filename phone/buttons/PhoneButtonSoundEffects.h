#pragma once

#include "phone/buttons/ButtonSound.h"

#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"
#include "phone/Forward.h"

#include <string>
#include <string_view>

// The sounds of the phone button on the same object: one on press, one on release.
class PhoneButtonSoundEffects : public AbstractBehaviour {
public:
    void PlayDown();
    void PlayUp();

    // Plays the sound's key; Custom plays `custom` when it is not empty.
    static void PlaySound(ButtonSound sound, std::string_view custom);
    static void PlaySound(ButtonSound sound) { PlaySound(sound, {}); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    ButtonSound _soundOnPress = ButtonSound::Default;
    std::string _customPressSound;
    ButtonSound _soundOnRelease = ButtonSound::None;
    std::string _customReleaseSound;
    engine::Ref<AbstractPhoneButton> _button;
};
