/*
 * Builds one card per available background, then keeps the name, price, level text and action
 * panels in step with the card the snapper points at. A snapper event, the delayed start and both
 * buttons all end in UpdateContent, which reads the save afresh and derives the purchase state
 * from it. The card list, the start index and the snapper's index share one numbering, the
 * position among the available backgrounds, so the list must be built before the cursor is placed.
 */
#include "phone/apps/room/PhoneRoomScreen.h"

#include "phone/apps/room/PhoneRoomScreenListElement.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "phone/shop/PhoneRowBuilder.h"
#include "phone/shop/PhoneShopPurchase.h"
#include "phone/stack/ScrollRectSnapper.h"

#include "data/catalogues/BackgroundDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/text/Text.h"
#include "foundation/messaging/Messenger.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <string>

namespace PhoneUI::Room {

void PhoneRoomScreen::OnCreated()
{
    AbstractPhoneScreen::OnCreated();
    if (ScrollRectSnapper* snapper = _snapper.Get())
        snapper->OnIndexChangedEvent.Join({ this, &PhoneRoomScreen::OnSelectionChanged });
    if (BasicPhoneButton* buy = _buyButton.Get())
        buy->OnClickEvent.Join({ this, &PhoneRoomScreen::OnBuyButtonClicked });
    if (BasicPhoneButton* select = _selectButton.Get())
        select->OnClickEvent.Join({ this, &PhoneRoomScreen::OnSelectButtonClicked });

    // These lambdas turn references into plain object pointers. The button version tests the
    // reference first, because gameObject() is called through it and an unassigned button must
    // become null instead.
    auto object = [](const engine::Ref<engine::GameObject>& ref) { return ref.Get(); };
    auto button = [](const engine::Ref<BasicPhoneButton>& ref) { return ref ? &ref->gameObject() : nullptr; };
    // Each state owns a pair: what stands in the action's place and the text beside it. Some
    // objects serve two states, such as the purchased text for InUse and Select, so UpdateContent
    // hides everything before it shows a pair.
    _panels.Set(PhonePurchaseState::InUse, { object(_alreadySelectedPanel), object(_purchasedTextPanel) });
    _panels.Set(PhonePurchaseState::Select, { button(_selectButton), object(_purchasedTextPanel) });
    _panels.Set(PhonePurchaseState::LockedUntilLevel, { object(_unableToSelectPanel), object(_lockedUntilLevelTextPanel) });
    _panels.Set(PhonePurchaseState::Buy, { button(_buyButton), object(_costTextPanel) });
    _panels.Set(PhonePurchaseState::NotForSale, { object(_unableToSelectPanel), object(_unableTextPanel) });

    BuildList();
}

void PhoneRoomScreen::BuildList()
{
    PhoneRoomScreenListElement* rowTemplate = _listElementTemplate.Get();
    const BackgroundDatabase* database = BackgroundDatabase::Instance();
    // Returning here leaves _listElements empty, so CurrentBackground gives null and the panels
    // remain hidden.
    if (!rowTemplate || !database) {
        engine::Log::Error("[PhoneRoomScreen] The card template or the background catalogue is missing");
        return;
    }
    std::vector<const BackgroundProperties*> backgrounds;
    // Unavailable backgrounds are dropped before positions are given out, so a position is not a
    // catalogue index. If the second of three records is unavailable, the third gets position 1.
    for (int i = 0; i < database->Count(); ++i)
        if (const BackgroundProperties* background = database->GetBackgroundFromIndex(i); background && background->IsAvailableInGame())
            backgrounds.push_back(background);

    const std::string& current = PlayerData::Data().CurrentBackgroundID();
    const auto rows = PhoneRowBuilder::Build<PhoneRoomScreenListElement, const BackgroundProperties*>(*rowTemplate, backgrounds,
        [this, &current](PhoneRoomScreenListElement& row, const BackgroundProperties* const& background, int position) {
            row.Setup(position, *background);
            // When the current background is not among the cards, _startIndex keeps its default of
            // 0 and the list opens on the first card.
            if (background->ID() == current)
                _startIndex = position;
        });
    _listElements.clear();
    for (PhoneRoomScreenListElement* row : rows)
        _listElements.emplace_back(engine::Ref(row));
}

void PhoneRoomScreen::OnFirstFrame()
{
    AbstractPhoneScreen::OnFirstFrame();
    // The value 1 lets one OnFrame pass: that call lowers it to 0 and returns, the next finds 0,
    // lowers it to -1 and places the cursor. From then on the negative value ends OnFrame early,
    // so the player's scrolling is not overridden.
    _framesToStart = 1;
}

void PhoneRoomScreen::OnFrame()
{
    AbstractPhoneScreen::OnFrame();
    if (_framesToStart < 0)
        return;
    if (_framesToStart-- > 0)
        return;
    // The snapper raises its event only for a new index; the explicit update covers card 0.
    if (ScrollRectSnapper* snapper = _snapper.Get())
        snapper->SetIndex(_startIndex);
    UpdateContent();
}

const BackgroundProperties* PhoneRoomScreen::CurrentBackground() const
{
    const ScrollRectSnapper* snapper = _snapper.Get();
    // Without a snapper the first card counts as selected. The range check below covers an empty
    // list as well as an index outside it.
    const int index = snapper ? snapper->Index() : 0;
    if (index < 0 || index >= static_cast<int>(_listElements.size()))
        return nullptr;
    const PhoneRoomScreenListElement* card = _listElements[static_cast<std::size_t>(index)].Get();
    return card ? card->BackgroundProperties() : nullptr;
}

void PhoneRoomScreen::OnSelectionChanged(int /*newIndex*/) { UpdateContent(); }

void PhoneRoomScreen::UpdateContent()
{
    // Hiding comes before the null check, so with no card no action or text panel is left over
    // from an earlier one. The texts and _state keep their last values in that case.
    _panels.HideAll();
    const BackgroundProperties* background = CurrentBackground();
    if (!background)
        return;

    if (Localizer* name = _nameLocalizer.Get())
        name->Text().SetKey(background->LocalisationPath());
    if (engine::ui::Text* cost = _costText.Get())
        cost->SetText(std::to_string(background->BuyPrice()));
    if (Localizer* level = _levelRequirementLocalizer.Get()) {
        // The same localizer serves every card, so the previous card's {X} is removed before the
        // new level is added.
        level->Text().RemoveAllReplacements();
        level->Text().AddReplacement("{X}", std::to_string(background->LevelRequirement()));
    }

    PlayerData& player = PlayerData::Data();
    // The state is recomputed from the save on each update rather than adjusted after a purchase
    // or selection, so the buttons need only change the save and call UpdateContent again.
    _state = DecidePurchaseState({ .inUse = player.CurrentBackgroundID() == background->ID(),
        .unlocked = player.IsBackgroundUnlocked(background->ID()),
        .playerLevel = player.PlayerLevel(),
        .levelRequirement = background->LevelRequirement(),
        .buyable = background->IsBuyable() });
    _panels.Show(_state);
}

void PhoneRoomScreen::OnBuyButtonClicked()
{
    const BackgroundProperties* background = CurrentBackground();
    if (!background)
        return;
    PlayerData& player = PlayerData::Data();
    // A background that is already unlocked is never charged for again, even if a second click
    // arrives before the button is hidden.
    if (player.IsBackgroundUnlocked(background->ID()))
        return;
    // The unlock callback holds this local by reference, so it has to run before the method
    // returns.
    const std::string id = background->ID();
    if (!TryShopPurchase(background->BuyPrice(), [&id](PlayerData& buyer) { buyer.UnlockBackground(id); }))
        return;
    // A bought background is put to use at once. This call also refreshes the panels, which is why
    // the failed purchase above can simply return.
    OnSelectButtonClicked();
}

void PhoneRoomScreen::OnSelectButtonClicked()
{
    if (const BackgroundProperties* background = CurrentBackground())
        PlayerData::Data().TrySetBackground(background->ID());
    // The refresh runs whether or not the background was set, so the panels follow what the save
    // holds and not what was clicked.
    UpdateContent();
}

void PhoneRoomScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_listElementTemplate", _listElementTemplate);
    visitor.Field("_snapper", _snapper);
    visitor.Field("_nameLocalizer", _nameLocalizer);
    visitor.Field("_levelRequirementLocalizer", _levelRequirementLocalizer);
    visitor.Field("_costText", _costText);
    visitor.Field("_costTextPanel", _costTextPanel);
    visitor.Field("_purchasedTextPanel", _purchasedTextPanel);
    visitor.Field("_unableTextPanel", _unableTextPanel);
    visitor.Field("_lockedUntilLevelTextPanel", _lockedUntilLevelTextPanel);
    visitor.Field("_alreadySelectedPanel", _alreadySelectedPanel);
    visitor.Field("_unableToSelectPanel", _unableToSelectPanel);
    visitor.Field("_buyButton", _buyButton);
    visitor.Field("_selectButton", _selectButton);
}

} // namespace PhoneUI::Room
