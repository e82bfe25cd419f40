/*
 * Runs the care screen as a small state machine: choosing an action, confirming it, and then
 * either a blink for too few pixels or the care scene. OnScreenUpdate animates the panels from
 * _stateValue and reads buttons only in the first two states; in the other two a routine is in
 * charge and sets the next state when it finishes. ActionRoutine pays first, then borrows the
 * device's creature display for the scene. _holdsCreature records that loan, so ReleaseCreature
 * can end it from the routine, on exit or on destruction.
 */
#include "screens/care/CareScreen.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/math/MathUtils.h"
#include "pet/CareActionResult.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "screens/care/CareScreenAction.h"
#include "screens/framework/CreatureDisplay.h"
#include "screens/framework/PanelSetters.h"
#include "screens/framework/ScreenManager.h"
#include "screens/widgets/ScreenBar.h"

#include <cmath>
#include <string>

namespace {

constexpr float TRANSITION_SECONDS = 0.2f;
// How far the position panel's anchored y has risen once _stateValue reaches 1.
constexpr float POSITION_PANEL_RAISE = 14;
const glm::vec2 CREATURE_OFFSET { 0, 8 };

// Null without a catalogue, so callers fall back to an unknown or absent attitude.
const CreatureProperties* SpeciesOf(const CreatureDataContainer& creature)
{
    const CreatureDatabase* database = CreatureDatabase::Instance();
    return database ? database->GetCreature(creature.CreatureID()) : nullptr;
}

} // namespace

// Null without a list or when the selected entry holds no action; the screen treats null as Back.
CareScreenAction* CareScreen::Current() const
{
    const CareScreenActionsList* list = _actionsList.Get();
    return list ? list->Current() : nullptr;
}

void CareScreen::OnScreenExit()
{
    // Both exit and destruction release the creature, since either may cut a scene short; the
    // second call finds the flag cleared and does nothing.
    ReleaseCreature();
    AbstractScreen::OnScreenExit();
}

void CareScreen::OnDestroyed()
{
    ReleaseCreature();
    AbstractScreen::OnDestroyed();
}

void CareScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    ::Device* device = Device();
    // The creature stays hidden while actions are chosen; ActionRoutine shows it for its scene.
    if (CreatureManager* view = device ? device->CreatureDisplay() : nullptr)
        view->SetVisible(false);
    SetAlpha(_mainPanel, 1);
    SetAlpha(_costPanel, 1);
    SetAlpha(_doingPanel, 0);
    SetAlpha(_costFader, 0);
    if (CreatureDataContainer* creature = CreatureRecord())
        SetText(_pixelText, std::to_string(creature->Currency()));
    UpdateCareIcon();
}

void CareScreen::UpdateCareIcon()
{
    engine::ui::Image* nice = _careIconNice.Get();
    engine::ui::Image* mean = _careIconMean.Get();
    engine::ui::Image* preference = _preferenceIcon.Get();
    // Set before anything else, so Back, a missing record and an action not yet given all end up
    // with the unknown icon.
    if (preference)
        preference->SetSprite(_spritePrefUnknown.Get());
    CareScreenAction* action = Current();
    CreatureDataContainer* creature = CreatureRecord();
    if (!action) {
        SetText(_costText, "0");
        if (nice)
            nice->SetEnabled(false);
        if (mean)
            mean->SetEnabled(false);
        return;
    }
    SetText(_costText, std::to_string(action->Cost()));
    if (creature) {
        SetText(_pixelText, std::to_string(creature->Currency()));
        const CreatureProperties* species = SpeciesOf(*creature);
        // The attitude is revealed only once the action has been given to this kind of creature.
        // Neutral is set first and stays unless the species likes or dislikes the action.
        if (preference && species && PlayerData::Data().HasCreatureCareActionBeenGiven(creature->CreatureID(), action->CareActionID())) {
            preference->SetSprite(_spritePrefNeutral.Get());
            switch (species->GetCareActionPreference(action->CareActionID())) {
            case CreaturePreference::Like: preference->SetSprite(_spritePrefLike.Get()); break;
            case CreaturePreference::Dislike: preference->SetSprite(_spritePrefDislike.Get()); break;
            default: break;
            }
        }
    }
    const bool isNice = IsCurrentSelectionNice();
    if (nice)
        nice->SetEnabled(isNice);
    if (mean)
        mean->SetEnabled(!isNice);
}

bool CareScreen::IsCurrentSelectionNice()
{
    const CareScreenAction* action = Current();
    if (!action)
        return true;
    using enum CreatureCareAction;
    switch (action->CareActionID()) {
    case Hit:
    case Bite:
    case Yell:
    case Scare: return false;
    case Pet:
    case Hug:
    case Kiss:
    case Lick:
    case Brush:
    case Ball:
    case Doll:
    case Teddy:
    case Power:
    case Sun:
    case Diving:
    case TV:
    case Book:
    case Music:
    case Skateboard:
    case Talk:
    case Sing: return true;
    default:
        // A new care action must be added to one of the lists above; until then it is logged and
        // counts as nice.
        engine::Log::Error("[CareScreen] CreatureCareAction." + EnumName(action->CareActionID()) + " has not been configured");
        return true;
    }
}

void CareScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    // ConfirmFail counts as confirming, so the panel holds still during the blink. Doing does not,
    // so the layout returns to its selecting form while the scene plays.
    const bool confirming = _state == State::Confirm || _state == State::ConfirmFail;
    _stateValue = MathUtils::FrameLerp(_stateValue, TRANSITION_SECONDS, confirming);
    const Easing::Type ease = _state == State::SelectingAction ? Easing::Type::SineIn : Easing::Type::SineOut;
    // At _stateValue 0 the panel sits at y 0 with the selection icons at alpha 1; at 1 it sits at
    // y 14 with the icons at alpha 0 and the confirmation at alpha 1.
    if (engine::ui::RectTransform* panel = _positionPanel.Get())
        panel->SetAnchoredPosition({ panel->anchoredPosition().x, Easing::Ease(ease, 0, POSITION_PANEL_RAISE, _stateValue) });
    const float selectingAlpha = Easing::Ease(ease, 1, 0, _stateValue);
    SetAlpha(_careIconCanvasGroup, selectingAlpha);
    SetAlpha(_actionCursorCanvasGroup, selectingAlpha);
    SetAlpha(_actionsSideFader, Easing::Ease(ease, 0.75f, 1, _stateValue));
    SetAlpha(_confirmCanvasGroup, Easing::Ease(Easing::Type::SineIn, 0, 1, _stateValue));
    PlaceConfirmCursor();

    switch (_state) {
    case State::SelectingAction: SelectingStep(); break;
    case State::Confirm: ConfirmingStep(); break;
    // No input is read here: NotEnoughPixelsRoutine or ActionRoutine moves the state on.
    case State::ConfirmFail:
    case State::Doing: break;
    default: engine::Log::Error("[CareScreen] State." + EnumName(_state) + " has not been configured"); break;
    }
}

void CareScreen::PlaceConfirmCursor()
{
    engine::ui::RectTransform* cursor = _confirmCursor.Get();
    const engine::ui::RectTransform* icon = _confirmValue ? _confirmConfirmIcon.Get() : _confirmCancelIcon.Get();
    if (cursor && icon)
        cursor->SetAnchoredPosition(icon->anchoredPosition());
}

void CareScreen::SelectingStep()
{
    ::Device* device = Device();
    CareScreenActionsList* list = _actionsList.Get();
    if (!device || !list)
        return;
    // One chain, so a frame handles a single button; Left wins over Right, and Right over Center.
    if (device->GetButtonDown(PlayerInput::Button::Left)) {
        list->Next(-1);
        UpdateCareIcon();
    } else if (device->GetButtonDown(PlayerInput::Button::Right)) {
        list->Next(+1);
        UpdateCareIcon();
    } else if (device->GetButtonDown(PlayerInput::Button::Center)) {
        SelectAction();
        UpdateCareIcon();
    } else if (ScreenManager::IsAndroidBackButtonDownForDevice()) {
        // The back button first moves the selection to entry 0, and only leaves the screen when
        // Back is already selected.
        if (list->BackIsSelected())
            SelectAction();
        else
            list->SetIndex(0, true);
        UpdateCareIcon();
    }
}

void CareScreen::SelectAction()
{
    ::Device* device = Device();
    if (!Current()) {
        AudioManager::PlaySFX("ui_cancel");
        if (AbstractScreenManager* screens = device ? device->Screen() : nullptr)
            screens->GoToScreen(Screens::Home);
        return;
    }
    _state = State::Confirm;
    AudioManager::PlaySFX("ui_confirm");
    // No is chosen every time the confirmation opens, so pressing Center twice cancels instead of
    // paying.
    ResetConfirmValue();
}

void CareScreen::SetConfirmValue(bool value)
{
    if (value == _confirmValue)
        return;
    _confirmValue = value;
    AudioManager::PlaySFX("ui_next");
}

void CareScreen::ResetConfirmValue()
{
    // Written directly instead of through SetConfirmValue, which would play "ui_next" on top of
    // the confirm sound.
    _confirmValue = false;
    PlaceConfirmCursor();
}

void CareScreen::ConfirmingStep()
{
    ::Device* device = Device();
    CreatureDataContainer* creature = CreatureRecord();
    if (!device || !creature)
        return;
    // Left and Right pick a side instead of toggling, and return so that a choice and a
    // confirmation cannot fall in the same frame.
    if (device->GetButtonDown(PlayerInput::Button::Left)) {
        SetConfirmValue(false);
        return;
    }
    if (device->GetButtonDown(PlayerInput::Button::Right)) {
        SetConfirmValue(true);
        return;
    }
    const bool back = ScreenManager::IsAndroidBackButtonDownForDevice();
    // Back turns the choice to No first, so the cancel branch below runs in this same frame, and
    // Back wins over a Center press made together with it.
    if (back)
        SetConfirmValue(false);
    const bool center = device->GetButtonDown(PlayerInput::Button::Center);
    if (_confirmValue && center) {
        CareScreenAction* action = Current();
        if (!action)
            return;
        // This only tests the balance; the pixels are taken in ActionRoutine. The action and cost
        // are passed by value, so the routine does not depend on the list's selection.
        if (creature->CanPurchaseBeMade(action->Cost()))
            StartRoutine(ActionRoutine(action->CareActionID(), action->Cost()));
        else
            StartRoutine(NotEnoughPixelsRoutine());
        return;
    }
    if (!_confirmValue && (center || back)) {
        _state = State::SelectingAction;
        AudioManager::PlaySFX("ui_cancel");
    }
}

engine::Routine CareScreen::NotEnoughPixelsRoutine()
{
    _state = State::ConfirmFail;
    co_await BlinkTooFewPixels(_costFader);
    // Returns to the confirmation with Yes still chosen, so the player can cancel or try again.
    _state = State::Confirm;
}

// Pays, counts the pixels down, swaps the main and cost panels for the scene, plays the creature's
// reaction, fills the care bar and returns to the selection. Everything after the purchase is only
// display.
engine::Routine CareScreen::ActionRoutine(CreatureCareAction action, int cost)
{
    _state = State::Doing;
    CreatureDataContainer* creature = CreatureRecord();
    ::Device* device = Device();
    CreatureManager* view = device->CreatureDisplay();
    const CreatureProperties* species = SpeciesOf(*creature);
    // A creature missing from the catalogue is treated as having no preference.
    const CreaturePreference attitude = species ? species->GetCareActionPreference(action) : CreaturePreference::None;
    const CareActionResult result(action);
    // Care and pixels are read before the purchase changes them, because the bar and the counter
    // both animate from the old value to the new one.
    const float care = creature->GetCreatureStat(CreatureStat::Care);
    const float target = care + result.GetCareValue(attitude);
    const int before = creature->Currency();
    // Paid and given in one write before anything is shown: quitting while the pixels count down
    // keeps both or neither.
    if (!creature->TryPurchaseCareAction(cost, result)) {
        // The purchase can still be refused here. The other routine then takes over the state and
        // ends in Confirm, so the screen does not stay in Doing.
        StartRoutine(NotEnoughPixelsRoutine());
        co_return;
    }
    // A free action has nothing to count down and goes straight to the scene.
    if (cost > 0) {
        co_await CountPixels(_pixelText, before, creature->Currency(), cost);
        co_await WaitForSeconds(0.5f);
    }

    // Puts the bar at the old care value, so the later tween shows the whole change.
    if (ScreenBar* bar = _careBar.Get())
        bar->SetValue(care);
    engine::Log::Info("[CareScreen] Action: " + EnumName(action) + "\r\nPreference: " + EnumName(attitude));

    if (view) {
        view->SetPositionOffset(CREATURE_OFFSET);
        view->SetVisible(true);
        // From here on ReleaseCreature has something to undo, even if the scene is cut short.
        _holdsCreature = true;
    }
    SetAlpha(_mainPanel, 0);
    SetAlpha(_costPanel, 0);
    SetAlpha(_doingPanel, 1);
    co_await WaitForSeconds(1.f);

    switch (attitude) {
    case CreaturePreference::Dislike:
        if (view)
            view->Animation().ReactSad();
        break;
    case CreaturePreference::Like:
        if (view)
            view->Animation().ReactHappy();
        break;
    case CreaturePreference::None:
        if (view) {
            // With no preference there is no reaction to play; the creature just looks happy until
            // it is released.
            view->IsMoodOverridden = true;
            view->MoodOverride = CreatureMood::Happy;
        }
        break;
    default:
        engine::Log::Error("[CareScreen] CreaturePreference." + EnumName(attitude) + " has not been configured");
        co_await WaitForSeconds(1.f);
        break;
    }
    co_await WaitForSeconds(0.5f);

    // Waits for the bar to reach the new care value; without a bar the scene simply goes on.
    if (ScreenBar* bar = _careBar.Get())
        co_await bar->TweenToValue(target);
    co_await WaitForSeconds(1.f);

    // The creature is put away before the main panel returns, so it does not show behind the list.
    ReleaseCreature();
    SetAlpha(_mainPanel, 1);
    SetAlpha(_costPanel, 1);
    SetAlpha(_doingPanel, 0);
    _state = State::SelectingAction;
}

void CareScreen::ReleaseCreature()
{
    // Acts only if this screen's scene showed the creature, so it may be called at any time and
    // more than once.
    if (!_holdsCreature)
        return;
    _holdsCreature = false;
    HideCreatureDisplay(Device());
}

void CareScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_mainPanel", _mainPanel);
    visitor.Field("_positionPanel", _positionPanel);
    visitor.Field("_careIconCanvasGroup", _careIconCanvasGroup);
    visitor.Field("_careIconNice", _careIconNice);
    visitor.Field("_careIconMean", _careIconMean);
    visitor.Field("_actionsSideFader", _actionsSideFader);
    visitor.Field("_actionCursorCanvasGroup", _actionCursorCanvasGroup);
    visitor.Field("_actionsList", _actionsList);
    visitor.Field("_confirmCanvasGroup", _confirmCanvasGroup);
    visitor.Field("_confirmCursor", _confirmCursor);
    visitor.Field("_confirmCancelIcon", _confirmCancelIcon);
    visitor.Field("_confirmConfirmIcon", _confirmConfirmIcon);
    visitor.Field("_doingPanel", _doingPanel);
    visitor.Field("_careBar", _careBar);
    visitor.Field("_costPanel", _costPanel);
    visitor.Field("_pixelText", _pixelText);
    visitor.Field("_costText", _costText);
    visitor.Field("_costFader", _costFader);
    visitor.Field("_preferenceIcon", _preferenceIcon);
    // Sprites are assets and go through VisitAsset, unlike the object references above. The state,
    // the confirm choice and the creature flag are not visited and start from their defaults.
    engine::VisitAsset(visitor, "_spritePrefUnknown", _spritePrefUnknown);
    engine::VisitAsset(visitor, "_spritePrefLike", _spritePrefLike);
    engine::VisitAsset(visitor, "_spritePrefNeutral", _spritePrefNeutral);
    engine::VisitAsset(visitor, "_spritePrefDislike", _spritePrefDislike);
}
