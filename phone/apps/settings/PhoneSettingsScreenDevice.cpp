/*
 * Connects the drop shadow and motion blur toggles to the saved settings. Both start from the
 * stored value and write it back unchanged in meaning, as on stands for enabled on either side.
 */
#include "phone/apps/settings/PhoneSettingsScreenDevice.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/widgets/Toggle.h"
#include "foundation/settings/SettingsData.h"

namespace PhoneUI::Settings {

void PhoneSettingsScreenDevice::OnCreated()
{
    PhoneSettingsScreenSection::OnCreated();
    SettingsData& settings = SettingsData::Data();
    // BeforeSetting joins the sound ahead of the handler, so the click is requested while the old
    // setting still stands, unlike the audio toggles.
    Bind(_dropShadow.Get(), settings.DeviceScreenDropShadowEnabled(), { this, &PhoneSettingsScreenDevice::OnDropShadowChanged },
        SoundOrder::BeforeSetting);
    Bind(_motionBlur.Get(), settings.DeviceScreenMotionBlurEnabled(), { this, &PhoneSettingsScreenDevice::OnMotionBlurChanged },
        SoundOrder::BeforeSetting);
}

void PhoneSettingsScreenDevice::OnDropShadowChanged(bool value) { SettingsData::Data().SetDeviceScreenDropShadowEnabled(value); }
void PhoneSettingsScreenDevice::OnMotionBlurChanged(bool value) { SettingsData::Data().SetDeviceScreenMotionBlurEnabled(value); }

void PhoneSettingsScreenDevice::Fields(engine::FieldVisitor& visitor)
{
    PhoneSettingsScreenSection::Fields(visitor);
    visitor.Field("_dropShadow", _dropShadow);
    visitor.Field("_motionBlur", _motionBlur);
}

} // namespace PhoneUI::Settings
