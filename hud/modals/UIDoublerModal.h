#pragma once

#include "hud/Forward.h"
#include "hud/modals/AbstractModalWindow.h"
#include "screens/framework/Doubler.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <array>
#include <functional>

// The reward doubler's window: it offers to double a reward the player has just earned by watching a
// rewarded ad or by spending one Double item, and answers its caller once when it has closed: success
// after a doubling (with the success burst) saying how the player doubled, fail after a decline or a
// failed ad. It spends nothing: the caller's pay step settles the doubling (Doubler::Settle).
class UIDoublerModal : public AbstractModalWindow {
public:
    static constexpr float ITEM_COUNT_DELAY = 0.1f;
    static constexpr float ITEM_SPEND_DELAY = 0.4f;
    static constexpr float SUCCESS_FADE_TIME = 0.2f;
    static constexpr float SUCCESS_SECOND_ICON_DELAY = 0.1f;
    static constexpr float SUCCESS_HOLD_TIME = 2;
    static constexpr float RAYS_DEGREES_PER_SECOND = 15;

    UIDoublerModal();

    // Prepares the window for the request and opens it.
    void Setup(Doubler::Context context, std::function<void(Doubler::Action)> successCallback, ModalCallbacks::Callback failCallback);

    void OnWatchClicked();
    void OnDeclineClicked();
    void OnDoublerItemButtonClicked();
    // The ad policy's answer to the watch request.
    void HandleAdResult(bool success);
    // Starts the close with the result.
    void CloseModalWithResult(bool success);

    // Shows the item areas, the count and the buttons for the owned Double items and the ad.
    void SetDoubleUI();
    // The label object of `context`; the NoContext label, with an error, for a value outside the list.
    engine::GameObject* GetContextText(Doubler::Context context) const;

    Doubler::Context Context() const { return _context; }
    bool IsDoubling() const { return _isDoubling; }
    // Ad or Item once the player chose to double; Canceled before.
    Doubler::Action DoubledBy() const { return _doubledBy; }
    int ShownDoubleItemCount() const { return _doubleItemCount; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void SetButtonEvents() override;
    void ClearButtonEvents() override;
    void OnOpened() override;
    bool HasSuccessSequence() const override { return true; }
    engine::Routine SuccessSequence() override;

private:
    engine::Routine ItemRoutine();
    engine::Routine PopRoutine(engine::Ref<engine::ui::RectTransform> icon);
    engine::Routine WiggleRoutine(engine::Ref<engine::ui::RectTransform> icon);
    engine::Routine RotationRoutine();
    void SetCountText(int count);

    engine::Ref<engine::ui::CanvasGroup> _mainCanvasGroup;
    engine::Ref<UIButton> _watchButton;
    engine::Ref<engine::GameObject> _watchButtonDisabled;
    engine::Ref<UIButton> _declineButton;
    engine::Ref<UIButton> _doublerItemButton;
    engine::Ref<engine::ui::Text> _doublerItemCount;
    engine::Ref<engine::GameObject> _doublerItemEnabledPanel;
    engine::Ref<engine::GameObject> _doublerItemDisabledPanel;
    engine::Ref<engine::GameObject> _contextTextNone;
    engine::Ref<engine::GameObject> _contextTextPixelsEarned;
    engine::Ref<engine::GameObject> _contextTextSleepSpeed;
    engine::Ref<engine::GameObject> _contextTextCreatureTradeIn;
    engine::Ref<engine::GameObject> _contextTextIdleLove;
    engine::Ref<engine::ui::CanvasGroup> _successPanel;
    engine::Ref<engine::ui::RectTransform> _successBurst;
    engine::Ref<engine::ui::RectTransform> _successIconX;
    engine::Ref<engine::ui::RectTransform> _successIcon2;

    Doubler::Context _context = Doubler::Context::NoContext;
    bool _hasBeenSetup = false;
    bool _isDoubling = false;
    Doubler::Action _doubledBy = Doubler::Action::Canceled;
    int _doubleItemCount = 0;
    engine::RoutineHandle _itemRoutine;
};
