#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "hud/Forward.h"
#include "hud/modals/ItemModelGift.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// The gift-received window: the box springs in under its caption, and two buttons slide up: open now
// (the gift is opened and the opened window takes over in the same frame) or open later (the window
// shrinks away and the gift stays owned). Only the first button taken counts.
class UIGiftPanelModalReceived : public AbstractBehaviour {
public:
    static constexpr float BUTTON_Y_OUT = -400;

    // Init, then the entrance.
    void PlayReceived();
    void Init();
    // The box's materials, the backdrop clear and the box at scale 0.
    void SetupGift();

    void OnOpenNow();
    void OnOpenLater();

    bool IsButtonPressed() const { return _buttonPressed; }
    bool IsInteractive() const;
    ItemModelGift* GiftModel() const { return _giftItemModel.Get(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnDestroyed() override;

private:
    engine::Routine EntranceRoutine();
    engine::Routine ExitRoutine();
    void TakeButtons();
    void SetButtonRowY(float y);

    engine::Ref<engine::ui::Text> _receivedText;
    engine::Ref<engine::ui::RectTransform> _giftContainer;
    engine::Ref<ItemModelGift> _giftItemModel;
    engine::Ref<engine::ui::CanvasGroup> _background;
    engine::Ref<engine::ui::RectTransform> _buttonRect;
    engine::Ref<engine::ui::CanvasGroup> _buttonCanvasGroup;
    engine::Ref<UIButton> _buttonOpenNow;
    engine::Ref<UIButton> _buttonOpenLater;
    engine::Ref<GiftModelView> _giftStage;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    bool _buttonPressed = false;
};
