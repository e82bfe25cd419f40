#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

namespace PhoneUI::Settings {

// What the settings app's sections share: a toggle that shows its setting and writes it back, with
// the switch sound.
class PhoneSettingsScreenSection : public AbstractBehaviour {
public:
    // "phone_button_default" when the toggle turns on, "phone_back" when it turns off.
    static void PlayToggleSfx(bool value);

protected:
    enum class SoundOrder { AfterSetting, BeforeSetting };

    // The toggle takes `value` before any listener joins (so nothing is raised), then gets the
    // setting's handler and the sound, in `order`.
    static void Bind(engine::ui::Toggle* toggle, bool value, engine::Event<bool>::HandlerType handler, SoundOrder order);
};

} // namespace PhoneUI::Settings
