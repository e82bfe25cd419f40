#pragma once

#include "hud/Forward.h"
#include "hud/modals/AbstractModalWindow.h"

// The rate-the-game window: rate now or decline, one answer for the rating prompt once it has closed.
// A window that goes before it has answered (the scene left) answers neither, so the prompt may ask
// again another time.
class UIRateGameModal : public AbstractModalWindow {
public:
    UIRateGameModal();

    // Stores the two answers and opens the window.
    void Setup(ModalCallbacks::Callback successCallback, ModalCallbacks::Callback failCallback);

    void OnRateNowButtonClicked();
    void OnDeclineClicked();
    void CloseModalWithResult(bool success);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void SetButtonEvents() override;
    void ClearButtonEvents() override;

private:
    engine::Ref<UIButton> _rateNowButton;
    engine::Ref<UIButton> _declineButton;
};
