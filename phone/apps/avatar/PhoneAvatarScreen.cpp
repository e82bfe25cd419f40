/*
 * Ties the avatar app's selectors, price panels and buttons to the save and to the preview on the
 * scene's avatar. A change of item runs OnItemChanged, which refreshes the texts, decides the
 * purchase state from PlayerData, shows the panels of that state and hands the item to
 * AvatarSystem. A purchase attempt runs on into selecting, and selecting ends in OnItemChanged
 * again, so the panels are decided afresh from the save. The preview begins on the first frame and
 * is ended both by the back button and by destruction.
 */
#include "phone/apps/avatar/PhoneAvatarScreen.h"

#include "phone/apps/avatar/PhoneAvatarScreenItemSelector.h"
#include "phone/apps/avatar/PhoneAvatarScreenSlotSelector.h"
#include "phone/apps/avatar/PhoneAvatarScreenSubSlotSelector.h"
#include "phone/buttons/AbstractPhoneButton.h"
#include "phone/shop/PhoneShopPurchase.h"

#include "data/catalogues/AvatarItemProperties.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "foundation/EnumUtils.h"
#include "foundation/messaging/Messenger.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"
#include "world/avatar/AvatarSystem.h"
#include "world/avatar/PlayerAvatar.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace PhoneUI::Avatar {

namespace {

// An unset reference gives a null object instead of being dereferenced, so an entry handed to the
// panel table can be null.
engine::GameObject* ObjectOf(const engine::Ref<engine::ui::RectTransform>& rect)
{
    engine::ui::RectTransform* target = rect.Get();
    return target ? &target->gameObject() : nullptr;
}

engine::GameObject* ObjectOf(const engine::Ref<AbstractPhoneButton>& button)
{
    AbstractPhoneButton* target = button.Get();
    return target ? &target->gameObject() : nullptr;
}

void SetKey(const engine::Ref<Localizer>& localizer, const std::string& key)
{
    if (Localizer* target = localizer.Get())
        target->Text().SetKey(key);
}

} // namespace

// Fills the table of what each state shows, then joins the handlers, so that a handler finds the
// table complete. LockedUntilLevel and NotForSale share _buttonLocked and differ only in their
// text panel; hiding one state's objects after showing the other's would therefore take the shared
// button away.
void PhoneAvatarScreen::OnCreated()
{
    AbstractPhoneScreen::OnCreated();
    _panels.Set(PhonePurchaseState::InUse, { ObjectOf(_buttonSelected), _priceSelectedPanel.Get() });
    _panels.Set(PhonePurchaseState::Select, { ObjectOf(_buttonPurchasedSelectButton), _pricePurchasedPanel.Get() });
    _panels.Set(PhonePurchaseState::LockedUntilLevel, { ObjectOf(_buttonLocked), _lockedUntilLevelTextPanel.Get() });
    _panels.Set(PhonePurchaseState::Buy, { ObjectOf(_buttonUnpurchasedBuyButton), _priceUnpurchasedPanel.Get() });
    _panels.Set(PhonePurchaseState::NotForSale, { ObjectOf(_buttonLocked), _priceLockedPanel.Get() });
    // Each widget is optional: one that is not set leaves its handler unjoined and the rest of the
    // screen still works.
    if (PhoneAvatarScreenSubSlotSelector* row = _subslotSelector.Get())
        row->OnChangedEvent.Join({ this, &PhoneAvatarScreen::OnSubslotChanged });
    if (PhoneAvatarScreenItemSelector* list = _itemSelector.Get())
        list->OnChangedEvent.Join({ this, &PhoneAvatarScreen::OnItemChanged });
    if (AbstractPhoneButton* buy = _buttonUnpurchasedBuyButton.Get())
        buy->OnClickEvent.Join({ this, &PhoneAvatarScreen::OnBuyButtonClicked });
    if (AbstractPhoneButton* select = _buttonPurchasedSelectButton.Get())
        select->OnClickEvent.Join({ this, &PhoneAvatarScreen::OnSelectButtonClicked });
}

void PhoneAvatarScreen::OnFirstFrame()
{
    AbstractPhoneScreen::OnFirstFrame();
    if (AvatarSystem* avatar = AvatarSystem::Instance())
        avatar->BeginPreview();
}

// The preview ends here as well as on the back button, because a screen can be destroyed without
// that button being pressed. After a back press the call can come a second time.
void PhoneAvatarScreen::OnDestroyed()
{
    EndPreview();
    AbstractPhoneScreen::OnDestroyed();
}

void PhoneAvatarScreen::OnBackButtonPressed()
{
    EndPreview();
    AbstractPhoneScreen::OnBackButtonPressed();
}

void PhoneAvatarScreen::EndPreview()
{
    if (AvatarSystem* avatar = AvatarSystem::Instance())
        avatar->EndPreview();
}

// Without a slot row the answer is None, so callers need no null check of their own.
AvatarSlot PhoneAvatarScreen::CurrentSlot() const
{
    const PhoneAvatarScreenSubSlotSelector* row = _subslotSelector.Get();
    return row ? row->CurrentSlot() : AvatarSlot::None;
}

const AvatarItemProperties* PhoneAvatarScreen::CurrentItem() const
{
    const PhoneAvatarScreenItemSelector* list = _itemSelector.Get();
    return list ? list->CurrentItem() : nullptr;
}

// Takes the tried-on item off the preview, since it belonged to the slot that was just left. The
// texts and panels wait for OnItemChanged.
void PhoneAvatarScreen::OnSubslotChanged()
{
    if (AvatarSystem* avatar = AvatarSystem::Instance())
        avatar->UpdatePreview(nullptr, AvatarSlot::None);
}

// Rebuilds everything that depends on the highlighted item. It runs on a change in the list and
// again after a select, so it must give the same result when the item has not changed.
void PhoneAvatarScreen::OnItemChanged()
{
    _panels.HideAll();
    const AvatarItemProperties* item = CurrentItem();
    AvatarSystem* avatar = AvatarSystem::Instance();
    // With an empty list the panels stay hidden after HideAll, the price reads 0 and the preview
    // is cleared. _state is not touched on this path, so CurrentState() still gives the state of
    // the last item shown.
    if (!item) {
        SetKey(_itemNameLocalizer, "");
        SetKey(_itemGroupLocalizer, "");
        if (engine::ui::Text* price = _priceText.Get())
            price->SetText("0");
        if (avatar)
            avatar->UpdatePreview(nullptr, AvatarSlot::None);
        return;
    }
    // The replacement of the previous item is dropped first, so only one value stands for the
    // placeholder. A requirement of 5 puts "5" in place of {X}.
    if (Localizer* level = _levelRequirementLocalizer.Get()) {
        level->Text().RemoveAllReplacements();
        level->Text().AddReplacement(LEVEL_PLACEHOLDER, std::to_string(item->LevelRequirement()));
    }
    const AvatarSlot slot = CurrentSlot();
    std::string slotName = EnumUtils<AvatarSlot>::ToString(slot);
    // The group key uses the slot's name in lower case: the name "None" would give
    // "avatar/group/none". The parameter is an unsigned char because std::tolower is undefined for
    // negative values other than EOF.
    std::transform(slotName.begin(), slotName.end(), slotName.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    SetKey(_itemNameLocalizer, item->LocalisationNamePath());
    SetKey(_itemGroupLocalizer, GROUP_KEY_PREFIX + slotName);
    if (engine::ui::Text* price = _priceText.Get())
        price->SetText(std::to_string(item->BuyPrice()));

    // Nothing is cached from the last call: what is worn, what is unlocked and the player's level
    // are read from the save each time, which is how a purchase or a select becomes visible.
    // Whether the item is worn is asked for this slot, not for the item alone.
    PlayerData& player = PlayerData::Data();
    _state = DecidePurchaseState({ .inUse = player.IsAvatarItemInSlot(item->ID(), slot),
        .unlocked = player.IsAvatarItemUnlocked(item->ID()),
        .playerLevel = player.PlayerLevel(),
        .levelRequirement = item->LevelRequirement(),
        .buyable = item->IsBuyable() });
    _panels.Show(_state);

    if (avatar) {
        avatar->NudgePlayer();
        avatar->UpdatePreview(item, slot);
    }
}

// An item that is already unlocked is turned away before the shop is asked, so it is not paid for
// twice.
void PhoneAvatarScreen::OnBuyButtonClicked()
{
    const AvatarItemProperties* item = CurrentItem();
    if (!item)
        return;
    PlayerData& player = PlayerData::Data();
    if (player.IsAvatarItemUnlocked(item->ID()))
        return;
    // The callback captures this local by reference, so it may only be run before
    // OnBuyButtonClicked returns. It must not be stored for later.
    const std::string id = item->ID();
    TryShopPurchase(item->BuyPrice(), [&id](PlayerData& buyer) { buyer.UnlockAvatarItem(id); });
    OnSelectButtonClicked();
}

// Puts the highlighted item into the current slot. The refresh follows whatever came of the
// attempt, so the panels show what the save holds and not what was asked for.
void PhoneAvatarScreen::OnSelectButtonClicked()
{
    const AvatarItemProperties* item = CurrentItem();
    if (!item)
        return;
    PlayerData::Data().TrySetAvatarItemToSlot(CurrentSlot(), item->ID());
    OnItemChanged();
}

void PhoneAvatarScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_itemNameLocalizer", _itemNameLocalizer);
    visitor.Field("_itemGroupLocalizer", _itemGroupLocalizer);
    visitor.Field("_levelRequirementLocalizer", _levelRequirementLocalizer);
    visitor.Field("_priceText", _priceText);
    visitor.Field("_pricePurchasedPanel", _pricePurchasedPanel);
    visitor.Field("_priceUnpurchasedPanel", _priceUnpurchasedPanel);
    visitor.Field("_priceLockedPanel", _priceLockedPanel);
    visitor.Field("_priceSelectedPanel", _priceSelectedPanel);
    visitor.Field("_lockedUntilLevelTextPanel", _lockedUntilLevelTextPanel);
    visitor.Field("_slotSelector", _slotSelector);
    visitor.Field("_subslotSelector", _subslotSelector);
    visitor.Field("_itemSelector", _itemSelector);
    visitor.Field("_buttonUnpurchasedBuyButton", _buttonUnpurchasedBuyButton);
    visitor.Field("_buttonPurchasedSelectButton", _buttonPurchasedSelectButton);
    visitor.Field("_buttonSelected", _buttonSelected);
    visitor.Field("_buttonLocked", _buttonLocked);
}

} // namespace PhoneUI::Avatar
