/*
 * Runs one hint's change from locked to bought. Setup has to come first, since it stores the egg
 * and index that the button handlers rely on; until then they return at once. A buy hands
 * TryShopPurchase the price and the unlock step, and on success this hint swaps its own panels.
 * The purchase message makes a hint recheck only its buy button, which is how buying one hint can
 * open the next.
 */
#include "phone/apps/eggs/PhoneEggScreenHint.h"

#include "phone/buttons/BasicPhoneButton.h"
#include "phone/shop/PhoneShopPurchase.h"

#include "data/catalogues/EggProperties.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "foundation/messaging/Messenger.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <string>

namespace PhoneUI::Eggs {

void PhoneEggScreenHint::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (BasicPhoneButton* buy = _buyButton.Get())
        buy->OnClickEvent.Join({ this, &PhoneEggScreenHint::OnBuyClicked });
    Messenger::Phone_Purchase_Success.Join({ this, &PhoneEggScreenHint::OnPurchaseSuccess });
}

void PhoneEggScreenHint::OnDestroyed()
{
    // The message is static and outlives this hint, so a handler still joined would be called on a
    // destroyed object.
    Messenger::Phone_Purchase_Success.Leave({ this, &PhoneEggScreenHint::OnPurchaseSuccess });
    AbstractBehaviour::OnDestroyed();
}

void PhoneEggScreenHint::Setup(int index, const EggProperties& egg)
{
    _hintIndex = index;
    _eggProperties = &egg;
    // Throws for an index outside 0 to 2 instead of reading past the prices; index 1 costs 50.
    _cost = HINT_COSTS.at(static_cast<std::size_t>(index));
    if (engine::ui::Text* price = _priceText.Get())
        price->SetText(std::to_string(_cost));
    if (Localizer* hint = _hintTextLocalizer.Get())
        hint->Text().SetKey(egg.LocalisationHintPaths().at(static_cast<std::size_t>(index)));
    // Reads the egg and index stored above, so it cannot move ahead of them.
    CheckCanUnlock();
    const bool unlocked = PlayerData::Data().IsEggHintUnlocked(egg.ID(), index);
    SetPanel(_buyPanel.Get(), !unlocked);
    SetPanel(_hintPanel.Get(), unlocked);
}

void PhoneEggScreenHint::CheckCanUnlock()
{
    if (!_eggProperties)
        return;
    // The first hint asks about index -1 and relies on the answer being true.
    const bool canBuy = PlayerData::Data().IsEggHintUnlocked(_eggProperties->ID(), _hintIndex - 1);
    if (BasicPhoneButton* buy = _buyButton.Get())
        buy->gameObject().SetActive(canBuy);
    if (engine::GameObject* disabled = _buyButtonDisabled.Get())
        disabled->SetActive(!canBuy);
}

void PhoneEggScreenHint::OnBuyClicked()
{
    if (!_eggProperties)
        return;
    PlayerData& data = PlayerData::Data();
    // The purchase step unlocks the egg's next hint, not a given index, so a second press on a
    // bought hint would pay for the one after it.
    if (data.IsEggHintUnlocked(_eggProperties->ID(), _hintIndex))
        return;
    const EggID egg = _eggProperties->ID();
    if (!TryShopPurchase(_cost, [egg](PlayerData& buyer) { buyer.UnlockNextEggHint(egg); }))
        return;
    SetPanel(_hintPanel.Get(), true);
    SetPanel(_buyPanel.Get(), false);
}

void PhoneEggScreenHint::OnPurchaseSuccess() { CheckCanUnlock(); }

void PhoneEggScreenHint::SetPanel(engine::ui::CanvasGroup* panel, bool visible)
{
    if (!panel)
        return;
    // Alpha alone would leave an invisible panel still able to take taps.
    panel->SetAlpha(visible ? 1.0f : 0.0f);
    panel->SetInteractable(visible);
    panel->SetBlocksRaycasts(visible);
}

void PhoneEggScreenHint::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_buyPanel", _buyPanel);
    visitor.Field("_priceText", _priceText);
    visitor.Field("_buyButton", _buyButton);
    visitor.Field("_buyButtonDisabled", _buyButtonDisabled);
    visitor.Field("_hintPanel", _hintPanel);
    visitor.Field("_hintTextLocalizer", _hintTextLocalizer);
    // The cost and the egg are not visited, because Setup fills them.
    visitor.Field("_hintIndex", _hintIndex);
}

} // namespace PhoneUI::Eggs
