/*
 * Plays the opening of a gift from start to finish in one coroutine and then destroys its own
 * window. PlayOpened prepares the stage and the starting values, stores the result and starts the
 * routine, which reads the stored result to build the reward rows. After the rows it waits for a
 * tap, then takes the box, the rows and the backdrop away. A window therefore serves a single
 * gift.
 */
#include "hud/modals/UIGiftPanelModalOpened.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/messaging/Messenger.h"
#include "hud/modals/GiftModelView.h"
#include "hud/modals/GiftWindowParts.h"
#include "hud/modals/ItemModelGift.h"
#include "hud/modals/TapWait.h"

using namespace GiftWindowParts;

void UIGiftPanelModalOpened::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The flash is at full strength from creation, before PlayOpened is called; the routine only
    // fades it out.
    SetAlpha(_flash, 1);
}

void UIGiftPanelModalOpened::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // The stage is destroyed explicitly through its own game object, however the window came to
    // its end.
    if (_giftStage)
        engine::Destroy(_giftStage->gameObject());
}

float UIGiftPanelModalOpened::FlashAlpha() const { return _flash ? _flash->alpha() : 0; }

void UIGiftPanelModalOpened::SetupGift()
{
    if (_giftItemModel)
        _giftItemModel->SetMaterials();
    // These are the values from which the entrance tweens start, so nothing jumps when the routine
    // begins.
    SetAlpha(_background, 0);
    SetScale(_giftContainer, 0);
}

void UIGiftPanelModalOpened::PlayOpened(const GiftResult& result)
{
    if (_giftStage)
        _giftStage->Show();
    SetupGift();
    // Stored before the routine starts: the routine reads the receipts seconds later, when the
    // caller's reference may no longer be valid.
    _giftOpenedResult = result;
    StartRoutine(OpenedRoutine());
}

engine::Routine UIGiftPanelModalOpened::OpenedRoutine()
{
    AudioManager::PlaySFX("gift_open_show");
    TweenValue(1, 0, 0.3f, Easing::Type::Linear, [this](float value) { SetAlpha(_flash, value); });
    TweenValue(0, 1, 0.1f, Easing::Type::Linear, [this](float value) { SetAlpha(_background, value); });
    TweenValue(0, 1, 1.6f, Easing::Type::ElasticOut, [this](float value) { SetScale(_giftContainer, value); });
    // The box springs for 1.6 s, so the opening starts while about 0.6 s of its settling is left.
    co_await WaitForSeconds(1);

    if (_giftItemModel)
        _giftItemModel->PlayOpenAnimation();
    AudioManager::PlaySFX("gift_open_start");
    // Runs beside the routine: the sound comes 1.8 s into the opening, 0.5 s before the first row.
    TimeDelayedCallback(1.8f, [] { AudioManager::PlaySFX("gift_open"); });
    co_await WaitForSeconds(2.3f);

    _rows.clear();
    // The loop waits between rows while walking the stored result, so that result must not be
    // replaced during the run.
    for (const ItemReceipt& receipt : _giftOpenedResult.itemReceipts) {
        if (!_rewardsPanel)
            break;
        UIItemRow* row = UIItemRow::CreateRow(receipt, _rewardsPanel->transform());
        if (!row)
            continue;
        _rows.emplace_back(row);
        co_await WaitForSeconds(ROW_INTERVAL);
    }
    Messenger::UI_UpdateCurrency.Raise(false);

    _waitingForTap = true;
    co_await TapWait {};
    _waitingForTap = false;
    // Not awaited: the box shrinks while the rows leave.
    TweenValue(0, 1, 0.3f, Easing::Type::Linear,
        [this](float value) { SetScale(_giftContainer, Easing::Ease(Easing::Type::BackIn, 1, 0, value)); });
    for (const auto& row : _rows) {
        if (row)
            row->Hide();
        co_await WaitForSeconds(ROW_INTERVAL);
    }
    co_await WaitForSeconds(0.2f);
    // Awaited, so the window is destroyed only once the backdrop is clear. With three rows that is
    // about 1.6 s after the tap (0.9 + 0.2 + 0.5), with none about 0.7 s.
    co_await TweenValue(1, 0, 0.5f, Easing::Type::Linear, [this](float value) { SetAlpha(_background, value); });
    engine::Destroy(gameObject());
}

void UIGiftPanelModalOpened::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_flash", _flash);
    visitor.Field("_rewardsPanel", _rewardsPanel);
    visitor.Field("_giftContainer", _giftContainer);
    visitor.Field("_giftItemModel", _giftItemModel);
    visitor.Field("_background", _background);
    visitor.Field("_giftStage", _giftStage);
}
