/*
 * Gives the settings sections one way to start a toggle and join its handler and click sound. Join
 * order decides whether the sound comes before or after the setting is written.
 */
#include "phone/apps/settings/PhoneSettingsScreenSection.h"

#include "phone/buttons/PhoneButtonSoundEffects.h"

#include "engine/ui/widgets/Toggle.h"

namespace PhoneUI::Settings {

void PhoneSettingsScreenSection::PlayToggleSfx(bool value)
{
    PhoneButtonSoundEffects::PlaySound(value ? ButtonSound::Default : ButtonSound::Back);
}

void PhoneSettingsScreenSection::Bind(engine::ui::Toggle* toggle, bool value, engine::Event<bool>::HandlerType handler, SoundOrder order)
{
    if (!toggle)
        return;
    // Set before anything is joined and without notifying, so showing the saved value neither
    // writes it back nor makes a sound.
    toggle->SetIsOnWithoutNotify(value);
    if (order == SoundOrder::BeforeSetting)
        toggle->onValueChanged.Join(&PlayToggleSfx);
    toggle->onValueChanged.Join(std::move(handler));
    if (order == SoundOrder::AfterSetting)
        toggle->onValueChanged.Join(&PlayToggleSfx);
}

} // namespace PhoneUI::Settings
