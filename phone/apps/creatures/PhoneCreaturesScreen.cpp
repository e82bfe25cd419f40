/*
 * Fills a snapping list with the available species and shows the details of the selected one.
 * OnCreated builds two parallel vectors, one of properties and one of list items, so that a list
 * position is an index into both. The snapper reports a new position to OnListIndexChanged, which
 * refreshes the footer and tells the items whether they are selected and whether their view shows.
 * The footer reads the species from the catalogue and its counts from the save.
 */
#include "phone/apps/creatures/PhoneCreaturesScreen.h"

#include "phone/apps/creatures/PhoneCreaturesScreenCreature.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "phone/shop/PhoneRowBuilder.h"
#include "phone/stack/PhoneScreenManager.h"
#include "phone/stack/ScrollRectSnapper.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/CreatureProperties.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/effects/Shadow.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/EnumUtils.h"
#include "foundation/sequencing/UIGraphicBoil.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace PhoneUI::Creatures {

namespace {

void ShowPanel(const engine::Ref<engine::ui::RectTransform>& panel, bool visible)
{
    if (engine::ui::RectTransform* target = panel.Get())
        target->gameObject().SetActive(visible);
}

} // namespace

void PhoneCreaturesScreen::OnCreated()
{
    AbstractPhoneScreen::OnCreated();
    if (ScrollRectSnapper* snapper = _snapper.Get())
        snapper->OnIndexChangedEvent.Join({ this, &PhoneCreaturesScreen::OnListIndexChanged });
    for (const auto& button : { _historyButtonLocked, _historyButtonUnlocked })
        if (BasicPhoneButton* target = button.Get())
            target->OnClickEvent.Join({ this, &PhoneCreaturesScreen::OnHistoryButtonPressed });

    PhoneCreaturesScreenCreature* itemTemplate = _zofTemplate.Get();
    const CreatureDatabase* database = CreatureDatabase::Instance();
    // The snapper and the history buttons are joined above this return, so they work even when no
    // list can be built.
    if (!itemTemplate || !database)
        return;
    std::vector<CreatureID> ids;
    for (CreatureID id : EnumUtils<CreatureID>::GetValues())
        if (id != CreatureID::None && id != CreatureID::Unknown)
            ids.push_back(id);
    // Fixes the list order by the numeric value of the IDs, whatever order GetValues gives.
    std::sort(ids.begin(), ids.end(), [](CreatureID a, CreatureID b) { return static_cast<int>(a) < static_cast<int>(b); });
    for (CreatureID id : ids) {
        const CreatureProperties* creature = database->GetCreature(id);
        // A species left out takes no position: if the second of three is not available, the first
        // and third get positions 0 and 1, without a gap.
        if (!creature || !creature->IsAvailableInGame())
            continue;
        // The size before the push is the new item's index. Both vectors must grow together below,
        // or the footer would show another species than the selected item.
        const int position = static_cast<int>(_creatureProperties.size());
        PhoneCreaturesScreenCreature& item = PhoneRowBuilder::Copy(*itemTemplate);
        // The delay grows by one step per item: 0.1 for position 0, 0.5 for position 4.
        item.Setup(position, *creature, static_cast<float>(position + 1) * LOAD_DELAY_STEP);
        _creatureProperties.push_back(creature);
        _creatureListItems.push_back(&item);
    }
    itemTemplate->gameObject().SetActive(false);
}

void PhoneCreaturesScreen::OnFirstFrame()
{
    AbstractPhoneScreen::OnFirstFrame();
    // Selects the first species without waiting for the snapper. _creatureIndex is already 0, but
    // the footer and the items are only brought in line by this call.
    FrameDelayedCallback([this] { OnListIndexChanged(0); });
}

void PhoneCreaturesScreen::OnListIndexChanged(int newIndex)
{
    // Stored first, because UpdateFooterProperties reads the index from the field.
    _creatureIndex = newIndex;
    UpdateFooterProperties();
    for (std::size_t i = 0; i < _creatureListItems.size(); ++i) {
        _creatureListItems[i]->SetSelected(static_cast<int>(i) == newIndex);
        // Only the selected item and its direct neighbours show their view: index 4 shows 3, 4 and
        // 5, and index 0 shows 0 and 1.
        _creatureListItems[i]->SetViewShown(std::abs(static_cast<int>(i) - newIndex) <= 1);
    }
}

void PhoneCreaturesScreen::UpdateFooterProperties()
{
    // An index outside the list leaves the footer and _currentZof as they were; with an empty list
    // even index 0 returns here.
    if (_creatureIndex < 0 || _creatureIndex >= static_cast<int>(_creatureProperties.size()))
        return;
    // Must be set before the star loop below, since SetDifficultyStar takes the difficulty from
    // this field.
    _currentZof = _creatureProperties[static_cast<std::size_t>(_creatureIndex)];
    const CreatureProperties& creature = *_currentZof;
    PlayerData& data = PlayerData::Data();
    if (Localizer* title = _titleLocalizer.Get())
        title->Text().SetKey(creature.LocalisationNamePath());
    if (Localizer* description = _descriptionLocalizer.Get())
        description->Text().SetKey(creature.LocalisationDescriptionPath());
    for (int star = 0; star < 3; ++star)
        SetDifficultyStar(star);
    if (engine::ui::Text* hatched = _hatchCountText.Get())
        hatched->SetText(std::to_string(data.GetCreatureHatchCount(creature.ID())));
    if (engine::ui::Text* traded = _tradedCountText.Get())
        traded->SetText(std::to_string(data.GetCreatureTradedInCount(creature.ID())));
    if (engine::ui::Image* preview = _previewImage.Get())
        preview->SetSprite(engine::Sprite::Load(creature.HighResolutionArtPath()));
    // Texts, counts and picture are filled in for every species; whether it was ever hatched only
    // decides between the two panels.
    const bool found = data.HasCreatureBeenHatched(creature.ID());
    ShowPanel(_lockedPanel, !found);
    ShowPanel(_unlockedPanel, found);
}

void PhoneCreaturesScreen::SetDifficultyStar(int starIndex)
{
    // The loop in UpdateFooterProperties asks for three stars whatever the layout holds, so a star
    // missing from the vector is skipped here.
    if (starIndex < 0 || starIndex >= static_cast<int>(_difficultyStars.size()) || !_currentZof)
        return;
    engine::ui::Image* star = _difficultyStars[static_cast<std::size_t>(starIndex)].Get();
    if (!star)
        return;
    // Star indices start at 0, so difficulty 2 lights stars 0 and 1 and leaves star 2 unlit. Zero
    // lights none, and 3 or more lights all three.
    const bool lit = starIndex < _currentZof->Difficulty();
    star->SetColor(lit ? glm::vec4(1) : UNLIT_COLOR);
    // The boil and the shadow are optional parts of a star; where present, they are on only while
    // it is lit.
    if (UIGraphicBoil* boil = star->GetComponent<UIGraphicBoil>())
        boil->SetEnabled(lit);
    if (engine::ui::Shadow* shadow = star->GetComponent<engine::ui::Shadow>())
        shadow->SetEnabled(lit);
}

void PhoneCreaturesScreen::StartSelectionAnimation()
{
    // Stops a run still under way, so that two tweens never write the scale at the same time.
    _selectionRoutine.Stop();
    engine::ui::RectTransform* container = _previewImageScaleContainer.Get();
    if (!container)
        return;
    // Sets the scale to zero at once, so the picture does not stay at its old size until the tween
    // first writes a value.
    container->transform().SetLocalScale({ 0, 0, 0 });
    // The container is fetched again at each step rather than captured, as it may be gone before
    // the tween ends. The kept handle lets the next call stop this run.
    _selectionRoutine = TweenValue(0, 1, SELECTION_TIME, Easing::Type::QuartOut, [this](float value) {
        if (engine::ui::RectTransform* target = _previewImageScaleContainer.Get())
            target->transform().SetLocalScale({ value, value, value });
    });
}

void PhoneCreaturesScreen::OnHistoryButtonPressed()
{
    if (PhoneScreenManager* manager = ScreenManager.Get())
        manager->GoToScreen(PhoneScreen::CreatureHistory, true);
}

// The two vectors, the index and the current species are not visited; OnCreated and the selection
// fill them.
void PhoneCreaturesScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_snapper", _snapper);
    visitor.Field("_zofTemplate", _zofTemplate);
    visitor.Field("_lockedPanel", _lockedPanel);
    visitor.Field("_unlockedPanel", _unlockedPanel);
    visitor.Field("_titleLocalizer", _titleLocalizer);
    visitor.Field("_descriptionLocalizer", _descriptionLocalizer);
    visitor.Field("_difficultyStars", _difficultyStars);
    visitor.Field("_hatchCountText", _hatchCountText);
    visitor.Field("_tradedCountText", _tradedCountText);
    visitor.Field("_previewImage", _previewImage);
    visitor.Field("_previewImageScaleContainer", _previewImageScaleContainer);
    visitor.Field("_historyButtonLocked", _historyButtonLocked);
    visitor.Field("_historyButtonUnlocked", _historyButtonUnlocked);
}

} // namespace PhoneUI::Creatures
