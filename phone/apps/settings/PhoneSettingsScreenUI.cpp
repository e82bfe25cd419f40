/*
 * Ties three toggles of the settings app to SettingsData. On creation each toggle gets its stored
 * value and a handler through Bind; after that, a change of the toggle reaches its handler, which
 * passes the new value to the matching setter. The class keeps no copy of the settings, so
 * SettingsData stays the one place that holds them.
 */
#include "phone/apps/settings/PhoneSettingsScreenUI.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/widgets/Toggle.h"
#include "foundation/settings/SettingsData.h"

namespace PhoneUI::Settings {

void PhoneSettingsScreenUI::OnCreated()
{
    PhoneSettingsScreenSection::OnCreated();
    SettingsData& settings = SettingsData::Data();
    // AfterSetting joins the sound behind the handler, so the setting is changed before the switch
    // sound plays.
    Bind(_showHelpButton.Get(), settings.HelpEnabled(), { this, &PhoneSettingsScreenUI::OnHelpButtonChanged }, SoundOrder::AfterSetting);
    Bind(_showDeviceButtons.Get(), settings.DeviceButtonsEnabled(), { this, &PhoneSettingsScreenUI::OnDeviceButtonsChanged },
        SoundOrder::AfterSetting);
    Bind(_jitter.Get(), settings.GraphicJitterEnabled(), { this, &PhoneSettingsScreenUI::OnJitterChanged }, SoundOrder::AfterSetting);
}

void PhoneSettingsScreenUI::OnHelpButtonChanged(bool value) { SettingsData::Data().SetHelpEnabled(value); }
void PhoneSettingsScreenUI::OnDeviceButtonsChanged(bool value) { SettingsData::Data().SetDeviceButtonsEnabled(value); }
void PhoneSettingsScreenUI::OnJitterChanged(bool value) { SettingsData::Data().SetGraphicJitterEnabled(value); }

void PhoneSettingsScreenUI::Fields(engine::FieldVisitor& visitor)
{
    PhoneSettingsScreenSection::Fields(visitor);
    visitor.Field("_showHelpButton", _showHelpButton);
    visitor.Field("_showDeviceButtons", _showDeviceButtons);
    visitor.Field("_jitter", _jitter);
}

} // namespace PhoneUI::Settings
