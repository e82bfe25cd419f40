#pragma once

#include "phone/Forward.h"
#include "phone/stack/AbstractPhoneScreen.h"

#include "engine/core/RunLocal.h"

#include <functional>

namespace PhoneUI::Help {

// The help app: link buttons to web pages (PhoneHelpScreenLinkButton) and a button that opens the
// publisher's more-games page.
class PhoneHelpScreen : public AbstractPhoneScreen {
public:
    // The news manager's more-games page, installed by the program's start-up wiring (the services
    // stand above the phone); empty, the button does nothing.
    static inline engine::RunLocal<std::function<void()>> ShowMoreGames;

    void OnOrrimarkMoreGamesButtonClicked();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<BasicPhoneButton> _orrimarkMoreGamesButton;
};

} // namespace PhoneUI::Help
