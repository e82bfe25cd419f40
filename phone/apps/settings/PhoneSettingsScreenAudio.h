#pragma once

#include "phone/apps/settings/PhoneSettingsScreenSection.h"

namespace PhoneUI::Settings {

// Music, sound effects and the devices' own sounds; a toggle that is on means the sound plays.
class PhoneSettingsScreenAudio : public PhoneSettingsScreenSection {
public:
    void OnMusicValueChanged(bool value);
    void OnSfxValueChanged(bool value);
    void OnDeviceValueChanged(bool value);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Toggle> _music, _sfx, _device;
};

} // namespace PhoneUI::Settings
