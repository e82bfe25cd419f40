/*
 * Builds the list once, at creation, from the eggs available in the game, then redraws the details
 * whenever the snapper reports another index. _eggProperties and _eggListItems grow together, so
 * one index picks both an egg's data and its list item. OnListIndexChanged stores the index,
 * refreshes the footer, then updates selection and visibility across the list. The footer reads
 * the player's save at each refresh, rebuilds the creature pips from nothing and hands the egg on
 * to the hint panels.
 */
#include "phone/apps/eggs/PhoneEggsScreen.h"

#include "phone/apps/eggs/PhoneEggScreenHint.h"
#include "phone/apps/eggs/PhoneEggsScreenEgg.h"
#include "phone/shop/PhoneRowBuilder.h"
#include "phone/stack/ScrollRectSnapper.h"

#include "data/catalogues/EggDatabase.h"
#include "data/catalogues/EggProperties.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/effects/Shadow.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/EnumUtils.h"
#include "foundation/sequencing/UIGraphicBoil.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"
#include "pet/hatching/EggHatchers.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace PhoneUI::Eggs {

namespace {

// The eggs in ascending numeric order, without the two markers.
std::vector<EggID> ListedIds()
{
    std::vector<EggID> ids;
    for (EggID id : EnumUtils<EggID>::GetValues())
        if (id != EggID::None && id != EggID::Unknown)
            ids.push_back(id);
    // Sorting here keeps the list's order independent of the order in which GetValues lists the
    // ids.
    std::sort(ids.begin(), ids.end(), [](EggID a, EggID b) { return static_cast<int>(a) < static_cast<int>(b); });
    return ids;
}

void ShowPanel(const engine::Ref<engine::ui::CanvasGroup>& panel, bool visible)
{
    // Switches the whole object on or off, unlike the hints' SetPanel, which keeps the object
    // active and changes only its canvas group.
    if (engine::ui::CanvasGroup* target = panel.Get())
        target->gameObject().SetActive(visible);
}

} // namespace

void PhoneEggsScreen::OnCreated()
{
    AbstractPhoneScreen::OnCreated();
    if (ScrollRectSnapper* snapper = _snapper.Get())
        snapper->OnIndexChangedEvent.Join({ this, &PhoneEggsScreen::OnListIndexChanged });

    PhoneEggsScreenEgg* itemTemplate = _eggTemplate.Get();
    const EggDatabase* database = EggDatabase::Instance();
    // Without a template or a catalogue the list stays empty, and UpdateFooterProperties then
    // stops at its range check.
    if (!itemTemplate || !database)
        return;
    for (EggID id : ListedIds()) {
        const EggProperties* egg = database->GetEgg(id);
        if (!egg || !egg->IsAvailableInGame())
            continue;
        // Counts only the eggs kept so far, so a skipped egg leaves no gap in the positions or the
        // delays.
        const int position = static_cast<int>(_eggProperties.size());
        PhoneEggsScreenEgg& item = PhoneRowBuilder::Copy(*itemTemplate);
        // The first item waits 0.1, the second 0.2 and so on, which spreads the making of the
        // views over time.
        item.Setup(position, *egg, static_cast<float>(position + 1) * LOAD_DELAY_STEP);
        _eggProperties.push_back(egg);
        _eggListItems.push_back(&item);
    }
    // The template is not in _eggListItems, so selection does not touch it and it has to be hidden
    // here.
    itemTemplate->gameObject().SetActive(false);
}

void PhoneEggsScreen::OnFirstFrame()
{
    AbstractPhoneScreen::OnFirstFrame();
    // Shows the first egg without waiting for the snapper to report a change.
    FrameDelayedCallback([this] { OnListIndexChanged(0); });
}

void PhoneEggsScreen::OnListIndexChanged(int newIndex)
{
    _eggIndex = newIndex;
    UpdateFooterProperties();
    for (std::size_t i = 0; i < _eggListItems.size(); ++i) {
        _eggListItems[i]->SetSelected(static_cast<int>(i) == newIndex);
        // Shown are the chosen item and its direct neighbours: at index 3 these are items 2, 3 and
        // 4.
        _eggListItems[i]->SetViewShown(std::abs(static_cast<int>(i) - newIndex) <= 1);
    }
}

void PhoneEggsScreen::UpdateFooterProperties()
{
    // Covers an empty list as well as an index past either end; the footer then keeps what it
    // showed before.
    if (_eggIndex < 0 || _eggIndex >= static_cast<int>(_eggProperties.size()))
        return;
    const EggProperties& egg = *_eggProperties[static_cast<std::size_t>(_eggIndex)];
    PlayerData& data = PlayerData::Data();
    const bool unlocked = data.IsEggUnlocked(egg.ID());
    ShowPanel(_lockedPanel, !unlocked);
    ShowPanel(_unlockedPanel, unlocked);
    if (Localizer* title = _titleLocalizer.Get())
        title->Text().SetKey(egg.LocalisationNamePath());
    if (Localizer* description = _descriptionLocalizer.Get())
        description->Text().SetKey(egg.LocalisationDescriptionPath());
    if (engine::ui::Text* count = _hatchCountText.Get())
        count->SetText(std::to_string(data.GetEggHatchCount(egg.ID())));
    if (engine::ui::Image* preview = _previewImage.Get())
        preview->SetSprite(engine::Sprite::Load(egg.HighResolutionArtPath()));

    engine::ui::RectTransform* panel = _creaturesFoundPanel.Get();
    engine::ui::Image* pip = _creatureFoundTemplate.Get();
    if (panel && pip) {
        engine::Transform& parent = panel->transform();
        // Counting down keeps the indices still to come valid even if a child leaves the parent
        // during the loop. The pip template must not sit under this panel, or it would be
        // destroyed here too.
        for (int i = parent.childCount() - 1; i >= 0; --i) {
            engine::GameObject& child = parent.GetChild(i).gameObject();
            // Gone at the frame's end; hidden at once so the new pips stand alone.
            child.SetActive(false);
            engine::Destroy(child);
        }
        pip->gameObject().SetActive(true);
        // The hatcher is owned by this statement and lives until the loop ends; an egg without one
        // gets no pips.
        if (std::unique_ptr<AbstractEggHatcher> hatcher = EggHatchers::GetHatcher(egg.ID()))
            for (CreatureID creature : hatcher->CreatureIDs()) {
                engine::ui::Image& copy = engine::Instantiate(*pip, &parent, false);
                SetCreatureUnlockedIcon(copy, data.HasCreatureBeenHatched(creature));
            }
        pip->gameObject().SetActive(false);
    }

    // The place in _hints becomes the hint's index and so sets its price. Setup throws on a fourth
    // entry, as there are only three prices.
    for (std::size_t i = 0; i < _hints.size(); ++i)
        if (PhoneEggScreenHint* hint = _hints[i].Get())
            hint->Setup(static_cast<int>(i), egg);
}

void PhoneEggsScreen::SetCreatureUnlockedIcon(engine::ui::Image& image, bool isFound)
{
    image.SetColor(isFound ? glm::vec4(1) : NOT_FOUND_COLOR);
    if (UIGraphicBoil* boil = image.GetComponent<UIGraphicBoil>())
        boil->SetEnabled(isFound);
    if (engine::ui::Shadow* shadow = image.GetComponent<engine::ui::Shadow>())
        shadow->SetEnabled(isFound);
}

void PhoneEggsScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_snapper", _snapper);
    visitor.Field("_eggTemplate", _eggTemplate);
    visitor.Field("_lockedPanel", _lockedPanel);
    visitor.Field("_unlockedPanel", _unlockedPanel);
    visitor.Field("_titleLocalizer", _titleLocalizer);
    visitor.Field("_descriptionLocalizer", _descriptionLocalizer);
    visitor.Field("_hatchCountText", _hatchCountText);
    visitor.Field("_creaturesFoundPanel", _creaturesFoundPanel);
    visitor.Field("_creatureFoundTemplate", _creatureFoundTemplate);
    visitor.Field("_previewImage", _previewImage);
    // The egg data, the list items and the current index are not visited, since they are built
    // while the screen runs.
    visitor.Field("_hints", _hints);
}

} // namespace PhoneUI::Eggs
