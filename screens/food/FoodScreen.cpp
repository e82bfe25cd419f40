/*
 * Runs the diner as a small state machine: the intro plays the cook's greeting, the group and item
 * steps read the buttons, and a purchase plays as a routine during which no button is read.
 * OnScreenUpdate drives the steps and also one blend value, _stateValue, from which the panel
 * heights, alphas and cursor place are worked out. The buy routine changes the creature's record
 * first and then plays the scene from values noted beforehand. The creature's display is borrowed
 * from the device, and _holdsCreature remembers that it has to be given back.
 */
#include "screens/food/FoodScreen.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/save/PlayerData.h"
#include "data/vocabulary/MapNodeID.h"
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
#include "pet/FoodPurchaseResult.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "pet/poop/DevicePooper.h"
#include "screens/food/FoodScreenItem.h"
#include "screens/framework/CreatureDisplay.h"
#include "screens/framework/PanelSetters.h"
#include "screens/framework/ScreenManager.h"
#include "screens/widgets/ScreenBar.h"

#include <cstdlib>
#include <string>

namespace {

constexpr float TRANSITION_SECONDS = 0.2f;
const glm::vec2 CREATURE_OFFSET { 0, 10 };

// A missing panel counts as height 0, so the cursor blend can still be worked out.
float YOf(const engine::Ref<engine::ui::RectTransform>& rect)
{
    const engine::ui::RectTransform* shown = rect.Get();
    return shown ? shown->anchoredPosition().y : 0.f;
}

void SetY(const engine::Ref<engine::ui::RectTransform>& rect, float y)
{
    if (engine::ui::RectTransform* shown = rect.Get())
        shown->SetAnchoredPosition({ shown->anchoredPosition().x, y });
}

// A missing bar gives an empty handle. Test IsRunning before awaiting the result, as BuyRoutine
// does, so that the scene goes on without the bar.
engine::RoutineHandle Tween(const engine::Ref<ScreenBar>& bar, float value)
{
    ScreenBar* shown = bar.Get();
    return shown ? shown->TweenToValue(value) : engine::RoutineHandle {};
}

void Show(const engine::Ref<ScreenBar>& bar, float value)
{
    if (ScreenBar* shown = bar.Get())
        shown->SetValue(value);
}

} // namespace

FoodScreenItemsList* FoodScreen::CurrentItemsList() const
{
    const FoodScreenGroupsList* groups = _groupList.Get();
    const FoodScreenGroup* group = groups ? groups->Current() : nullptr;
    return group ? group->ItemsList() : nullptr;
}

// Null means that there is no food to act on. SelectItem takes it as Back, and UpdateItemSelection
// leaves the cost empty.
FoodScreenItem* FoodScreen::CurrentItem() const
{
    const FoodScreenItemsList* items = CurrentItemsList();
    return items ? items->Current() : nullptr;
}

// Walks from the creature's record to its species and asks that for the attitude. A missing
// record, database or species gives None, which the screen treats as a neutral eater.
CreaturePreference FoodScreen::PreferenceOf(CreatureFood food)
{
    const CreatureDataContainer* creature = CreatureRecord();
    const CreatureDatabase* database = CreatureDatabase::Instance();
    const CreatureProperties* species = creature && database ? database->GetCreature(creature->CreatureID()) : nullptr;
    return species ? species->GetFoodPreference(food) : CreaturePreference::None;
}

void FoodScreen::OnScreenExit()
{
    ReleaseCreature();
    AbstractScreen::OnScreenExit();
}

void FoodScreen::OnDestroyed()
{
    ReleaseCreature();
    AbstractScreen::OnDestroyed();
}

void FoodScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    ::Device* device = Device();
    CreatureManager* view = device ? device->CreatureDisplay() : nullptr;
    // The creature is moved into place now but stays hidden until a purchase shows it. The flag is
    // set already here because the offset alone has to be undone on leaving.
    if (view) {
        view->SetPositionOffset(CREATURE_OFFSET);
        view->SetVisible(false);
        _holdsCreature = true;
    }
    if (CreatureDataContainer* creature = CreatureRecord())
        UpdateCurrencyDisplayText(creature->Currency());
    _state = State::Intro;
    CreateCook();
    // Hidden before the intro starts: an intro without a greeting ends at once and shows the menu.
    SetAlpha(_mainPanel, 0);
    SetAlpha(_buyPanel, 0);
    SetAlpha(_poopPanel, 0);
    StartRoutine(IntroRoutine());
}

engine::Routine FoodScreen::IntroRoutine()
{
    // The intro waits only for a greeting that is really running; otherwise it goes straight on to
    // the menu. Buttons are read only once the state is Group.
    if (engine::RoutineHandle greeting = GreetWithCook(); greeting.IsRunning())
        co_await greeting;
    HideCook();
    _state = State::Group;
    SetAlpha(_mainPanel, 1);
}

void FoodScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    // Buying counts as open too, so the item list stays up while a purchase plays and does not
    // slide away beneath it.
    const bool open = _state == State::Items || _state == State::Buying;
    _stateValue = MathUtils::FrameLerp(_stateValue, TRANSITION_SECONDS, open);
    // Opening uses SineOut and closing SineIn. Halfway through, at 0.5, the lists panel stands at
    // about 8.5 of its 12 units when opening and at about 3.5 when closing. The two curves agree
    // at 0 and 1, so changing between them at rest causes no jump.
    const Easing::Type ease = _state == State::Group ? Easing::Type::SineIn : Easing::Type::SineOut;
    SetY(_listsPanel, Easing::Ease(ease, 0, ITEMS_Y_OFFSET, _stateValue));
    SetAlpha(_groupsListCanvasGroup, Easing::Ease(ease, 1, 0.25f, _stateValue));
    SetAlpha(_groupsSideFader, Easing::Ease(ease, 0.75f, 1, _stateValue));
    SetAlpha(_itemsCanvasGroup, Easing::Ease(Easing::Type::SineIn, 0, 1, _stateValue));
    // Both panel heights are read anew each frame, so the cursor follows the panels should they be
    // moved.
    SetY(_cursor, Easing::Ease(ease, YOf(_groupsPanel), YOf(_itemsPanel), _stateValue));

    switch (_state) {
    case State::Group: GroupStep(); break;
    case State::Items: ItemStep(); break;
    case State::Intro:
    case State::Buying: break;
    default: engine::Log::Error("[FoodScreen] State." + EnumName(_state) + " has not been configured"); break;
    }
}

void FoodScreen::GroupStep()
{
    ::Device* device = Device();
    FoodScreenGroupsList* groups = _groupList.Get();
    if (!device || !groups)
        return;
    // One button is handled per frame, and the earlier test wins: Left and Right pressed together
    // move left.
    if (device->GetButtonDown(PlayerInput::Button::Left))
        groups->Next(-1);
    else if (device->GetButtonDown(PlayerInput::Button::Right))
        groups->Next(+1);
    else if (device->GetButtonDown(PlayerInput::Button::Center))
        SelectGroup();
    else if (ScreenManager::IsAndroidBackButtonDownForDevice()) {
        // The platform's back button works in two presses: the first moves the selection to entry
        // 0, and a press while Back is selected acts like Center. ItemStep follows the same
        // pattern.
        if (groups->BackIsSelected())
            SelectGroup();
        else
            groups->SetIndex(0, true);
    }
}

void FoodScreen::SelectGroup()
{
    FoodScreenGroupsList* groups = _groupList.Get();
    if (!groups || groups->BackIsSelected()) {
        AudioManager::PlaySFX("ui_cancel");
        if (ScreenManager* screens = ScreenManager::Of(Device()))
            screens->GoToMap(MapNodeID::Diner);
        return;
    }
    _state = State::Items;
    AudioManager::PlaySFX("ui_confirm");
    FoodScreenItemsList* selected = CurrentItemsList();
    // All the item lists share the same place, so each is put back to its first entry and only the
    // chosen group's list is left visible.
    for (FoodScreenItemsList* list : gameObject().GetComponentsInChildren<FoodScreenItemsList>(false)) {
        list->SetIndex(0, false);
        list->SetIsVisible(list == selected);
    }
    UpdateItemSelection();
}

void FoodScreen::ItemStep()
{
    ::Device* device = Device();
    FoodScreenItemsList* items = CurrentItemsList();
    if (!device || !items)
        return;
    if (device->GetButtonDown(PlayerInput::Button::Left)) {
        items->Next(-1);
        UpdateItemSelection();
    } else if (device->GetButtonDown(PlayerInput::Button::Right)) {
        items->Next(+1);
        UpdateItemSelection();
    } else if (device->GetButtonDown(PlayerInput::Button::Center)) {
        SelectItem();
    } else if (ScreenManager::IsAndroidBackButtonDownForDevice()) {
        if (items->BackIsSelected()) {
            SelectItem();
        } else {
            items->SetIndex(0, true);
            UpdateItemSelection();
        }
    }
}

// Starts from the look for no food, an empty cost and the unavailable picture, and returns there
// when nothing is selected. A food then gets its cost and the unknown picture at half alpha. The
// real attitude appears only if the player's data says that this creature's kind has eaten the
// food before, so the player has to find it out by buying.
void FoodScreen::UpdateItemSelection()
{
    SetText(_costText, "");
    engine::ui::Image* preference = _preferenceImage.Get();
    if (preference)
        preference->SetSprite(_spriteUnavailable.Get());
    const FoodScreenItem* item = CurrentItem();
    if (!item)
        return;
    if (preference) {
        preference->SetColor({ 1, 1, 1, 0.5f });
        preference->SetSprite(_spriteUnknown.Get());
    }
    SetText(_costText, std::to_string(item->Cost()));
    const CreatureDataContainer* creature = CreatureRecord();
    if (creature && PlayerData::Data().HasCreatureEatenFood(creature->CreatureID(), item->FoodID()))
        UpdatePrefImage();
}

void FoodScreen::UpdatePrefImage()
{
    engine::ui::Image* preference = _preferenceImage.Get();
    const FoodScreenItem* item = CurrentItem();
    if (!preference || !item)
        return;
    // The normal face is set first, so None needs nothing more and a value without a case still
    // shows a face.
    preference->SetSprite(_spriteFaceNormal.Get());
    const CreaturePreference attitude = PreferenceOf(item->FoodID());
    switch (attitude) {
    case CreaturePreference::None: break;
    case CreaturePreference::Like: preference->SetSprite(_spriteFaceLike.Get()); break;
    case CreaturePreference::Dislike: preference->SetSprite(_spriteFaceDislike.Get()); break;
    default: engine::Log::Error("[FoodScreen] CreaturePreference." + EnumName(attitude) + " has not been configured."); break;
    }
}

void FoodScreen::UpdateCurrencyDisplayText(int pixels) { SetText(_currencyText, std::to_string(pixels)); }

void FoodScreen::SelectItem()
{
    const FoodScreenItem* item = CurrentItem();
    if (!item) {
        AudioManager::PlaySFX("ui_cancel");
        _state = State::Group;
        return;
    }
    CreatureDataContainer* creature = CreatureRecord();
    // The price may use up the last pixel: with 20 pixels a food costing 20 is bought, with 19 it
    // is refused. A refusal leaves the state at Items, so the player can choose again at once.
    if (!creature || creature->Currency() < item->Cost()) {
        AudioManager::PlaySFX("ui_unable");
        return;
    }
    StartRoutine(BuyRoutine({ item->FoodID(), item->Cost(), item->FullnessValue(), item->BladderValue(), item->IsGarbage() }));
}

// The purchase is taken by value because the routine outlives the call that starts it; a reference
// to the caller's temporary would dangle after the first wait. SelectItem has made sure that there
// is a creature record and that the price can be paid.
engine::Routine FoodScreen::BuyRoutine(Purchase purchase)
{
    // While the state is Buying, OnScreenUpdate reads no buttons, so a second purchase cannot
    // start before this one ends.
    _state = State::Buying;
    CreatureDataContainer* creature = CreatureRecord();
    CreatureManager* view = Device()->CreatureDisplay();
    // Both stats are read before the purchase changes the record. The bars start from these
    // values, and the later targets are worked out from them.
    const float fullness = creature->GetCreatureStat(CreatureStat::Fullness);
    const float bladder = creature->GetCreatureStat(CreatureStat::Bladder);
    Show(_barFullness, fullness);
    Show(_barBladder, bladder);
    if (view) {
        view->IsMoodOverridden = true;
        view->MoodOverride = CreatureMood::Happy;
        view->Animation().Idle();
        _holdsCreature = true;
    }

    const CreaturePreference preference = PreferenceOf(purchase.food);
    const int cost = std::abs(purchase.cost);
    // The pixel count is also noted before payment, since the record holds the lower amount
    // afterwards. With 50 pixels and a cost of 20 the text counts from 50 down to 30, although the
    // creature has already paid.
    const int shownPixels = creature->Currency();
    UpdateCurrencyDisplayText(shownPixels);

    // Paid, fed and saved now, before anything is shown.
    const FoodPurchaseResult result(purchase.food, purchase.cost, purchase.fullness, purchase.bladder, purchase.isGarbage, preference);
    // From here on the purchase stands, even if the screen is left during the scene; what follows
    // only displays it.
    creature->HandleFoodPurchasedResult(result);

    AudioManager::PlaySFX("ui_confirm");
    SetText(_costText, "");
    // The food has now been eaten, so its attitude is shown even if it was unknown until now, and
    // at full alpha to set it off from the half alpha used while browsing.
    UpdatePrefImage();
    if (engine::ui::Image* image = _preferenceImage.Get())
        image->SetColor({ 1, 1, 1, 1 });
    co_await WaitForSeconds(0.5f);

    co_await CountPixels(_currencyText, shownPixels, shownPixels - cost, cost, { "pixel_spend", 0.25f, false });
    co_await WaitForSeconds(0.5f);

    SetAlpha(_mainPanel, 0);
    SetAlpha(_buyPanel, 1);
    if (view) {
        view->SetVisible(true);
        // Garbage makes the creature sad unless it likes that food; any other meal keeps the happy
        // mood set at the start.
        if (purchase.isGarbage && preference != CreaturePreference::Like)
            view->MoodOverride = CreatureMood::Sad;
    }
    co_await WaitForSeconds(0.5f);

    AudioManager::PlaySFX("ui_confirm");
    // Both bars rise together, but only the bladder bar is waited for. This first rise leaves out
    // what the creature's liking adds or takes away.
    Tween(_barFullness, fullness + result.fullnessValue);
    if (engine::RoutineHandle rise = Tween(_barBladder, bladder + result.bladderValue); rise.IsRunning())
        co_await rise;
    co_await WaitForSeconds(0.5f);

    // A liked or disliked food moves the bars a second time, to the total. The targets again count
    // from the starting stats: with fullness 0.4, a value of 0.2 and a total of 0.3, the bar goes
    // to 0.6 and then to 0.7, not 0.9.
    switch (preference) {
    case CreaturePreference::Like:
        Tween(_barFullness, fullness + result.TotalFullnessValue());
        Tween(_barBladder, bladder + result.TotalBladderValue());
        AudioManager::PlaySFX("ui_confirm");
        if (view) {
            view->Animation().ReactHappy();
            co_await engine::WaitFrame {};
            co_await view->Animation().WaitForAnimation(CreatureAnimation::Reaction_Happy);
        }
        co_await WaitForSeconds(0.5f);
        break;
    case CreaturePreference::Dislike:
        Tween(_barFullness, fullness + result.TotalFullnessValue());
        Tween(_barBladder, bladder + result.TotalBladderValue());
        AudioManager::PlaySFX("ui_cancel");
        if (view) {
            view->Animation().ReactSad();
            co_await engine::WaitFrame {};
            co_await view->Animation().WaitForAnimation(CreatureAnimation::Reaction_Sad);
        }
        co_await WaitForSeconds(0.5f);
        break;
    default: co_await WaitForSeconds(0.5f); break;
    }

    // The record is asked here, not the bar's target, so the accident follows the stat as the care
    // rules left it. Waiting for the routine keeps the clean-up below from running in the middle
    // of the accident.
    if (creature->GetCreatureStat(CreatureStat::Bladder) >= 1.f)
        co_await StartRoutine(PoopRoutine());

    SetAlpha(_mainPanel, 1);
    SetAlpha(_buyPanel, 0);
    SetAlpha(_poopPanel, 0);
    // Undoes the mood and visibility set here or by PoopRoutine, which leaves both to its caller.
    // The position offset stays for the next meal, so _holdsCreature stays true.
    if (view) {
        view->IsMoodOverridden = false;
        view->SetVisible(false);
    }
    _state = State::Items;
    // Run after the scene to bring back the cost text, which was emptied at the start, and the
    // half alpha of the attitude picture.
    UpdateItemSelection();
}

engine::Routine FoodScreen::PoopRoutine()
{
    CreatureDataContainer* creature = CreatureRecord();
    ::Device* device = Device();
    CreatureManager* view = device->CreatureDisplay();
    if (view) {
        view->SetVisible(true);
        view->IsMoodOverridden = true;
        view->MoodOverride = CreatureMood::Sad;
        _holdsCreature = true;
    }
    SetAlpha(_mainPanel, 0);
    SetAlpha(_buyPanel, 0);
    // The bars are set to the stats from before the accident, then the record is changed, and
    // after two seconds they move to the new values. Changing the record first would leave the
    // bars nothing to show.
    Show(_poopBladderBar, creature->GetCreatureStat(CreatureStat::Bladder));
    Show(_poopCareBar, creature->GetCreatureStat(CreatureStat::Care));
    Show(_poopFilthBar, creature->GetCreatureStat(CreatureStat::Filth));
    creature->HandleCreaturePoopSad();
    SetAlpha(_poopPanel, 1);
    co_await WaitForSeconds(2.f);

    Tween(_poopBladderBar, creature->GetCreatureStat(CreatureStat::Bladder));
    Tween(_poopCareBar, creature->GetCreatureStat(CreatureStat::Care));
    Tween(_poopFilthBar, creature->GetCreatureStat(CreatureStat::Filth));
    co_await WaitForSeconds(0.5f);

    if (view)
        view->Animation().PoopSad();
    // The mess on the device is made in the same step that starts the creature's animation, and it
    // appears even when there is no creature display.
    if (DevicePooper* pooper = device->Pooper())
        pooper->PoopBig();
    if (view)
        co_await view->Animation().WaitForAnimation(CreatureAnimation::Poop_Sad);

    co_await WaitForSeconds(0.5f);
    if (view) {
        view->Animation().ReactSad();
        co_await engine::WaitFrame {};
        co_await view->Animation().WaitForAnimation();
    }
    co_await WaitForSeconds(0.5f);
    SetAlpha(_poopPanel, 0);
}

// Called both on exit and on destruction, since either may come first. The flag is cleared before
// the display is hidden, so the second call does nothing.
void FoodScreen::ReleaseCreature()
{
    if (!_holdsCreature)
        return;
    _holdsCreature = false;
    HideCreatureDisplay(Device());
}

// Hands the panels, texts, bars and sprites to the visitor by name. The running state, such as
// _state, _stateValue and _holdsCreature, is left out because the screen sets it itself.
void FoodScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_mainPanel", _mainPanel);
    visitor.Field("_listsPanel", _listsPanel);
    visitor.Field("_groupsPanel", _groupsPanel);
    visitor.Field("_groupsSideFader", _groupsSideFader);
    visitor.Field("_groupsList", _groupsList);
    visitor.Field("_groupsListCanvasGroup", _groupsListCanvasGroup);
    visitor.Field("_itemsPanel", _itemsPanel);
    visitor.Field("_itemsCanvasGroup", _itemsCanvasGroup);
    visitor.Field("_itemsList", _itemsList);
    visitor.Field("_cursor", _cursor);
    visitor.Field("_groupList", _groupList);
    visitor.Field("_currencyText", _currencyText);
    visitor.Field("_costText", _costText);
    visitor.Field("_preferenceImage", _preferenceImage);
    visitor.Field("_buyPanel", _buyPanel);
    visitor.Field("_barFullness", _barFullness);
    visitor.Field("_barBladder", _barBladder);
    engine::VisitAsset(visitor, "_spriteFaceNormal", _spriteFaceNormal);
    engine::VisitAsset(visitor, "_spriteFaceLike", _spriteFaceLike);
    engine::VisitAsset(visitor, "_spriteFaceDislike", _spriteFaceDislike);
    engine::VisitAsset(visitor, "_spriteUnknown", _spriteUnknown);
    engine::VisitAsset(visitor, "_spriteUnavailable", _spriteUnavailable);
    visitor.Field("_poopPanel", _poopPanel);
    visitor.Field("_poopBladderBar", _poopBladderBar);
    visitor.Field("_poopCareBar", _poopCareBar);
    visitor.Field("_poopFilthBar", _poopFilthBar);
}
