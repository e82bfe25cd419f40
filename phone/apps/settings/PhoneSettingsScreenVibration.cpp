/*
 * Shows the stored vibration setting on a toggle and, when the player changes it, updates both
 * SettingsData and the Vibrator.
 */
#include "phone/apps/settings/PhoneSettingsScreenVibration.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/widgets/Toggle.h"
#include "foundation/platform/Vibrator.h"
#include "foundation/settings/SettingsData.h"

namespace PhoneUI::Settings {

void PhoneSettingsScreenVibration::OnCreated()
{
    PhoneSettingsScreenSection::OnCreated();
    Bind(_vibration.Get(), SettingsData::Data().VibrationEnabled(), { this, &PhoneSettingsScreenVibration::OnVibrationValueChanged },
        SoundOrder::AfterSetting);
}

void PhoneSettingsScreenVibration::OnVibrationValueChanged(bool value)
{
    // The stored setting and the Vibrator's switch are separate states, so both must take the same
    // value here or they would drift apart.
    SettingsData::Data().SetVibrationEnabled(value);
    Vibrator::SetIsEnabled(value);
}

void PhoneSettingsScreenVibration::Fields(engine::FieldVisitor& visitor)
{
    PhoneSettingsScreenSection::Fields(visitor);
    visitor.Field("_vibration", _vibration);
}

} // namespace PhoneUI::Settings
