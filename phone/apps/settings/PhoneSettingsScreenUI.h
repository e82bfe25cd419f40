#pragma once

#include "phone/apps/settings/PhoneSettingsScreenSection.h"

namespace PhoneUI::Settings {

// The HUD's help buttons and on-screen device buttons (read by the HUD every frame) and the jitter
// of the UI's hand-drawn graphics (switched at once).
class PhoneSettingsScreenUI : public PhoneSettingsScreenSection {
public:
    void OnHelpButtonChanged(bool value);
    void OnDeviceButtonsChanged(bool value);
    void OnJitterChanged(bool value);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Toggle> _showHelpButton, _showDeviceButtons, _jitter;
};

} // namespace PhoneUI::Settings
