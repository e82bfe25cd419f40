#pragma once

#include "phone/apps/settings/PhoneSettingsScreenSection.h"

namespace PhoneUI::Settings {

// The device screens' drop shadow and motion blur. Their sound comes before the setting is written.
class PhoneSettingsScreenDevice : public PhoneSettingsScreenSection {
public:
    void OnDropShadowChanged(bool value);
    void OnMotionBlurChanged(bool value);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Toggle> _dropShadow, _motionBlur;
};

} // namespace PhoneUI::Settings
