#pragma once

#include "foundation/Forward.h"
#include "phone/Forward.h"
#include "phone/stack/AbstractPhoneScreen.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

namespace PhoneUI::Gifts {

// The gifts the player owns: their number, opening one at a time, and a rewarded advert that grants
// one, offered once per visit of the app.
class PhoneGiftsScreen : public AbstractPhoneScreen {
public:
    void SetValues();
    void OnOpenGiftButtonPressed();
    void OnWatchGiftButtonPressed();

    bool CanOpen() const;
    bool CanWatch() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::ui::Text> _giftCountText;
    engine::Ref<BasicPhoneButton> _openGiftButton;
    engine::Ref<UIGraphicBoil> _openGiftButtonJitter;
    engine::Ref<engine::ui::CanvasGroup> _openGiftButtonEnabledPanel, _openGiftButtonDisabledPanel;
    engine::Ref<BasicPhoneButton> _watchGiftButton;
    engine::Ref<UIGraphicBoil> _watchGiftButtonJitter;
    engine::Ref<engine::ui::CanvasGroup> _watchGiftButtonEnabledPanel, _watchGiftButtonDisabledPanel;
    engine::Ref<engine::ui::Text> _watchTextEnabled, _watchTextDisabled;
    int _previousGiftCount = 0;
    bool _ableToWatch = true;
    bool _canOpen = false;
    bool _canWatch = false;
    bool _joined = false;
};

} // namespace PhoneUI::Gifts
