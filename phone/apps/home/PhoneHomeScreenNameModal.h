#pragma once

#include "phone/stack/AbstractPhoneModalWindow.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

namespace PhoneUI::Home {

// The small window in which the player changes their name; it opens on the name the save holds.
class PhoneHomeScreenNameModal : public AbstractPhoneModalWindow {
public:
    void Show();
    void Hide();
    void OnConfirmClick() override;
    void OnCancelClick() override;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<engine::ui::InputField> _inputField;
};

} // namespace PhoneUI::Home
