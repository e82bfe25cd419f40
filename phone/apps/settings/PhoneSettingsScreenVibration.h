#pragma once

#include "phone/apps/settings/PhoneSettingsScreenSection.h"

namespace PhoneUI::Settings {

// Haptics on or off: saved, and handed to the haptics facade at once.
class PhoneSettingsScreenVibration : public PhoneSettingsScreenSection {
public:
    void OnVibrationValueChanged(bool value);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Toggle> _vibration;
};

} // namespace PhoneUI::Settings
