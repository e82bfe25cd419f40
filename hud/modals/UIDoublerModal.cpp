/*
 * Runs one offer to double a reward, from the request to the closing burst. Setup stores the
 * context and the callbacks, fits the window to the owned items and the ad, and starts the
 * opening; OnOpened then joins the buttons. An ad result, a spent item or a decline each end in
 * StartClose, and the first of them to get there decides the answer. The ad and item paths record
 * _doubledBy before closing, because the success callback reads it later. _isDoubling and
 * IsClosing together keep a second choice from starting once one is under way.
 */
#include "hud/modals/UIDoublerModal.h"

#include "data/progression/GoalType.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "foundation/EnumUtils.h"
#include "foundation/audio/AudioManager.h"
#include "hud/buttons/UIButton.h"
#include "hud/modals/DoublerServices.h"
#include "pet/device/DeviceServices.h"

#include <string>

namespace {

// A reference that is not set is skipped, so a window laid out without one of its optional parts
// still works.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

void SetScale(const engine::Ref<engine::ui::RectTransform>& rect, float scale)
{
    if (rect)
        rect->transform().SetLocalScale(glm::vec3(scale));
}

} // namespace

UIDoublerModal::UIDoublerModal()
    : AbstractModalWindow("UIDoublerModal", true)
{
}

// The burst overlay stays off until SuccessSequence turns it on, whatever state the copied
// template had it in.
void UIDoublerModal::OnCreated()
{
    AbstractModalWindow::OnCreated();
    if (_successPanel)
        _successPanel->gameObject().SetActive(false);
}

// Everything the window shows is prepared before StartOpen, so it never opens with the template's
// own label or count. Setting _hasBeenSetup also lets OnFrame begin to compare the item count.
void UIDoublerModal::Setup(
    Doubler::Context context, std::function<void(Doubler::Action)> successCallback, ModalCallbacks::Callback failCallback)
{
    DeviceServices::TryPlayMessageOnce(TextMessageID::Tutorial_Modal_Double);
    _context = context;
    _hasBeenSetup = true;
    // The window answers from its own close, so it is alive when the success reads how it doubled.
    ModalCallbacks::Callback success;
    // Wrapped only when the caller gave a callback: a wrapper around an empty std::function would
    // itself count as set, and calling it would throw.
    if (successCallback)
        success = [this, answer = std::move(successCallback)] { answer(_doubledBy); };
    _callbacks.Set(std::move(success), std::move(failCallback));
    // All labels go off first, so exactly the one for this context is left on even if the template
    // was saved with several showing.
    for (const auto* label :
        { &_contextTextNone, &_contextTextPixelsEarned, &_contextTextSleepSpeed, &_contextTextCreatureTradeIn, &_contextTextIdleLove })
        SetShown(*label, false);
    if (engine::GameObject* label = GetContextText(context))
        label->SetActive(true);
    SetBackgroundCatchesTouches(true);
    SetDoubleUI();
    StartOpen();
}

engine::GameObject* UIDoublerModal::GetContextText(Doubler::Context context) const
{
    switch (context) {
    case Doubler::Context::NoContext: return _contextTextNone.Get();
    case Doubler::Context::Pixels_Earned: return _contextTextPixelsEarned.Get();
    case Doubler::Context::Sleep_Speed: return _contextTextSleepSpeed.Get();
    case Doubler::Context::Creature_TradeIn: return _contextTextCreatureTradeIn.Get();
    case Doubler::Context::Idle_Love: return _contextTextIdleLove.Get();
    }
    // Reached only by a value outside the enumerators above. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point here when a context is added.
    engine::Log::Error("[UIDoublerModal] Doubler.Context." + std::to_string(static_cast<int>(context)) + " has not been configured");
    return _contextTextNone.Get();
}

void UIDoublerModal::SetCountText(int count)
{
    if (_doublerItemCount)
        _doublerItemCount->SetText("x" + std::to_string(count));
}

// Takes the owned count once and derives everything from it. With 3 items, a ready ad and no
// doubling yet, the count reads x3, the item area is on, and both the ad and the decline are off.
// With 0 items the decline always stays enabled, so the player can leave.
void UIDoublerModal::SetDoubleUI()
{
    PlayerData& player = PlayerData::Data();
    const int owned = player.GetConsumableItemCount(ConsumableItemID::Double);
    // Remembered as the count on display, which OnFrame compares with the record.
    _doubleItemCount = owned;
    SetCountText(owned);
    SetShown(_doublerItemEnabledPanel, owned > 0);
    SetShown(_doublerItemDisabledPanel, owned <= 0);

    bool watchShown = DoublerServices::AdReady();
    bool declineEnabled = true;
    // Until the player has doubled once, one who owns a Double item spends it.
    if (owned > 0 && !player.HasProgressFlag(ProgressFlag::UI_Modal_Double_Doubled)) {
        declineEnabled = false;
        watchShown = false;
    }
    if (_declineButton)
        _declineButton->SetEnabled(declineEnabled);
    if (_watchButton)
        _watchButton->gameObject().SetActive(watchShown);
    // The disabled look is the exact opposite of the watch button, so one of the two fills the
    // place.
    SetShown(_watchButtonDisabled, !watchShown);
}

// Rebuilds the item areas and buttons only when the owned count differs from the one last shown,
// for example after an item is gained while the window is open. During a doubling nothing is
// rebuilt, so the lowered count and the buttons stay as ItemRoutine left them.
void UIDoublerModal::OnFrame()
{
    AbstractModalWindow::OnFrame();
    if (_hasBeenSetup && !_isDoubling && PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Double) != _doubleItemCount)
        SetDoubleUI();
}

void UIDoublerModal::SetButtonEvents()
{
    if (_watchButton)
        _watchButton->OnClickEvent.Join({ this, &UIDoublerModal::OnWatchClicked });
    if (_declineButton)
        _declineButton->OnClickEvent.Join({ this, &UIDoublerModal::OnDeclineClicked });
    if (_doublerItemButton)
        _doublerItemButton->OnClickEvent.Join({ this, &UIDoublerModal::OnDoublerItemButtonClicked });
}

// Must mirror SetButtonEvents pair for pair: a handler joined there and not left here would stay
// subscribed.
void UIDoublerModal::ClearButtonEvents()
{
    if (_watchButton)
        _watchButton->OnClickEvent.Leave({ this, &UIDoublerModal::OnWatchClicked });
    if (_declineButton)
        _declineButton->OnClickEvent.Leave({ this, &UIDoublerModal::OnDeclineClicked });
    if (_doublerItemButton)
        _doublerItemButton->OnClickEvent.Leave({ this, &UIDoublerModal::OnDoublerItemButtonClicked });
}

void UIDoublerModal::OnOpened()
{
    SetButtonEvents();
    // The ad is requested before the window becomes interactive. Its answer may arrive within the
    // call and start the close, hence the IsClosing test before input is allowed.
    if (DoublerServices::MandatoryAds()) {
        engine::Log::Info("[UIDoublerModal] Showing mandatory ad");
        OnWatchClicked();
    }
    if (!IsClosing())
        SetInteractive(true);
}

void UIDoublerModal::OnWatchClicked()
{
    if (IsClosing() || _isDoubling)
        return;
    DoublerServices::WatchAd({ this, &UIDoublerModal::HandleAdResult });
}

// A result that comes after the window has begun to close, for instance because the player
// declined meanwhile, is dropped: nothing is reported and the earlier answer stands.
void UIDoublerModal::HandleAdResult(bool success)
{
    if (IsClosing())
        return;
    if (success) {
        // Both fields are set before the close starts: the flag blocks the other buttons, and the
        // action is what the success callback will pass on.
        _isDoubling = true;
        _doubledBy = Doubler::Action::Ad;
        DoublerServices::ReportDoubler(_context, Doubler::Action::Ad);
    }
    CloseModalWithResult(success);
}

void UIDoublerModal::OnDeclineClicked()
{
    // Tests the button's enabled state itself, since the method is public and can be called
    // without a click. This keeps the forced first item use from being declined.
    if (IsClosing() || _isDoubling || (_declineButton && !_declineButton->enabled()))
        return;
    DoublerServices::ReportDoubler(_context, Doubler::Action::Canceled);
    PlayerData::Data().UpdateOptionalAdSkipCount();
    StartClose(false);
}

void UIDoublerModal::OnDoublerItemButtonClicked()
{
    if (IsClosing() || _isDoubling || !PlayerData::Data().CanUseItem(ConsumableItemID::Double))
        return;
    // The flag that blocks further clicks is raised inside the routine, which also owns the close
    // from here on.
    _itemRoutine = StartRoutine(ItemRoutine());
}

// Shows the item being used before the answer is decided: with 3 owned, the text turns to x2 after
// 0.1 s, and the ownership check follows 0.4 s later. Only the text is lowered; _doubleItemCount
// stays at 3 and the record is not touched.
engine::Routine UIDoublerModal::ItemRoutine()
{
    _isDoubling = true;
    if (_mainCanvasGroup)
        _mainCanvasGroup->SetInteractable(false);
    co_await WaitForSeconds(ITEM_COUNT_DELAY);
    SetCountText(_doubleItemCount - 1);
    co_await WaitForSeconds(ITEM_SPEND_DELAY);
    // An item gone meanwhile doubles nothing: the caller hears a fail, and nothing is reported. The
    // item itself is spent in the caller's pay step.
    if (!PlayerData::Data().CanUseItem(ConsumableItemID::Double)) {
        engine::Log::Warning("[UIDoublerModal] The Double item could not be used; nothing is doubled");
        CloseModalWithResult(false);
        co_return;
    }
    _doubledBy = Doubler::Action::Item;
    DoublerServices::ReportDoubler(_context, Doubler::Action::Item);
    CloseModalWithResult(true);
}

// Shared end of the ad and item paths; a second result is ignored once the close has begun.
void UIDoublerModal::CloseModalWithResult(bool success)
{
    if (IsClosing())
        return;
    StartClose(success);
}

// Plays the burst in about 2.3 s: 0.2 s of fade-in, 0.1 s between the two icons and 2 s of hold.
// The final fade-out is started but not waited for, so the sequence ends as that fade begins.
engine::Routine UIDoublerModal::SuccessSequence()
{
    if (_successPanel) {
        // Made transparent before it is switched on, so the panel cannot flash at full strength
        // for a frame.
        _successPanel->SetAlpha(0);
        _successPanel->gameObject().SetActive(true);
    }
    SetScale(_successIconX, 0);
    SetScale(_successIcon2, 0);
    auto overlayAlpha = [this](float value) {
        if (_successPanel)
            _successPanel->SetAlpha(value);
    };
    TweenValue(0, 1, SUCCESS_FADE_TIME, Easing::Type::Linear, overlayAlpha);
    co_await WaitForSeconds(SUCCESS_FADE_TIME);
    // The turning and wiggling loops have no end of their own, so they are started without being
    // awaited; waiting for one would hold the sequence forever.
    StartRoutine(RotationRoutine());
    StartRoutine(WiggleRoutine(_successIconX));
    StartRoutine(WiggleRoutine(_successIcon2));
    AudioManager::PlaySFX("ui_double");
    StartRoutine(PopRoutine(_successIconX));
    co_await WaitForSeconds(SUCCESS_SECOND_ICON_DELAY);
    StartRoutine(PopRoutine(_successIcon2));
    co_await WaitForSeconds(SUCCESS_HOLD_TIME);
    TweenValue(1, 0, SUCCESS_FADE_TIME, Easing::Type::Linear, overlayAlpha);
}

// The elastic curve swings past full size before it settles at 1. The reference is held by value
// and tested on each step.
engine::Routine UIDoublerModal::PopRoutine(engine::Ref<engine::ui::RectTransform> icon)
{
    co_await TweenValue(0, 1, 1.1f, Easing::Type::ElasticOut, [icon](float value) { SetScale(icon, value); });
}

// Maps 0 to -10 degrees, 0.5 to 0 and 1 to +10, so a full swing there and back takes 1 s. It
// starts while the icon is still at scale 0, which hides the jump to the first angle.
engine::Routine UIDoublerModal::WiggleRoutine(engine::Ref<engine::ui::RectTransform> icon)
{
    auto setAngle = [icon](float value) {
        if (icon)
            icon->transform().SetLocalEulerAngles({ 0, 0, -10 + 20 * value });
    };
    for (;;) {
        co_await TweenValue(0, 1, 0.5f, Easing::Type::SineInOut, setAngle);
        co_await TweenValue(1, 0, 0.5f, Easing::Type::SineInOut, setAngle);
    }
}

// Continues from the angle the burst already has. At 15 degrees a second a full turn takes 24 s;
// the reference is tested again on every frame because the loop outlasts any single check.
engine::Routine UIDoublerModal::RotationRoutine()
{
    if (!_successBurst)
        co_return;
    float angle = _successBurst->transform().localEulerAngles().z;
    for (;;) {
        if (_successBurst)
            _successBurst->transform().SetLocalEulerAngles({ 0, 0, angle });
        // The engine's frame time, not the window's layer: the rays turn at their pace whatever the speed.
        angle -= RAYS_DEGREES_PER_SECOND * engine::Time::DeltaTime();
        co_await engine::WaitFrame {};
    }
}

// Gives the visitor the window's parts and the context. The progress of a request (_hasBeenSetup,
// _isDoubling, _doubledBy, the count) is left out and starts from the defaults in the class.
void UIDoublerModal::Fields(engine::FieldVisitor& visitor)
{
    AbstractModalWindow::Fields(visitor);
    visitor.Field("_mainCanvasGroup", _mainCanvasGroup);
    visitor.Field("_watchButton", _watchButton);
    visitor.Field("_watchButtonDisabled", _watchButtonDisabled);
    visitor.Field("_declineButton", _declineButton);
    visitor.Field("_doublerItemButton", _doublerItemButton);
    visitor.Field("_doublerItemCount", _doublerItemCount);
    visitor.Field("_doublerItemEnabledPanel", _doublerItemEnabledPanel);
    visitor.Field("_doublerItemDisabledPanel", _doublerItemDisabledPanel);
    visitor.Field("_contextTextNone", _contextTextNone);
    visitor.Field("_contextTextPixelsEarned", _contextTextPixelsEarned);
    visitor.Field("_contextTextSleepSpeed", _contextTextSleepSpeed);
    visitor.Field("_contextTextCreatureTradeIn", _contextTextCreatureTradeIn);
    visitor.Field("_contextTextIdleLove", _contextTextIdleLove);
    visitor.Field("_successPanel", _successPanel);
    visitor.Field("_successBurst", _successBurst);
    visitor.Field("_successIconX", _successIconX);
    visitor.Field("_successIcon2", _successIcon2);
    visitor.Field("_context", _context);
}
