/*
 * Shows the available eggs as a horizontal strip and lets the player pick an unlocked one to
 * hatch. BuildList copies the template once per egg, and _index names the selected copy. Left and
 * Right go through ChangeSelection, which updates arrows, icon and highlight; OnScreenUpdate then
 * eases _currentX towards the selection while StripRoutine applies it to the strip at its own
 * pace. Confirm stores the choice in the device's data, sets _exiting to stop further input and
 * leaves for home.
 */
#include "screens/eggselect/EggSelectScreen.h"

#include "data/catalogues/EggDatabase.h"
#include "data/progression/GoalType.h"
#include "data/save/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/sequencing/ChildSequencer.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "screens/eggselect/EggSelectScreenEgg.h"
#include "screens/framework/TextMessages.h"

#include <algorithm>
#include <string>

void EggSelectScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    // Needs at least two hatchings in total, so the message does not play for a player's first
    // egg.
    if (PlayerData::Data().GetGoalValue(GoalType::Zofs_Hatched_Total) > 1)
        TextMessages::PlayMessageOnce(TextMessageID::Tutorial_Microphone_Message);

    ::Device* device = Device();
    if (CreatureManager* creature = device ? device->CreatureDisplay() : nullptr)
        creature->SetVisible(false);
    const DeviceDataContainer* data = device ? device->Data() : nullptr;
    const int lineage = data ? data->CreatureRecord().FamilyLineage() : 0;
    // A lineage of 0, which also stands for missing device data, hides the panel.
    if (engine::ui::CanvasGroup* panel = _lineagePanel.Get())
        panel->SetAlpha(lineage > 0 ? 1.f : 0.f);
    if (engine::ui::Text* text = _lineageText.Get(); text && lineage > 0)
        text->SetText(std::to_string(lineage));

    if (engine::ui::CanvasGroup* arrow = _arrowLeft.Get())
        _arrowLeftSequencer = engine::Ref<ChildSequencer>(arrow->gameObject().GetComponent<ChildSequencer>());
    if (engine::ui::CanvasGroup* arrow = _arrowRight.Get())
        _arrowRightSequencer = engine::Ref<ChildSequencer>(arrow->gameObject().GetComponent<ChildSequencer>());

    // Must come before the strip is placed and the selection made, since it fills _eggs and sets
    // _index. The strip then starts at its target instead of sliding there.
    BuildList();
    _currentX = TargetX();
    if (engine::ui::RectTransform* strip = _listContainer.Get())
        TransformExtensions::SetLocalPosition(strip->transform(), _currentX);
    // Uses the same path as a button press, so the arrows, the icon and the highlight are set up,
    // and its sound plays on opening too.
    ChangeSelection(_index);
    StartRoutine(StripRoutine());
    // The template is switched off only after the copies are made; each copy is switched on by
    // itself.
    if (EggSelectScreenEgg* eggTemplate = _eggTemplate.Get())
        eggTemplate->gameObject().SetActive(false);
}

void EggSelectScreen::BuildList()
{
    _index = 0;
    _eggs.clear();
    const EggDatabase* database = EggDatabase::Instance();
    EggSelectScreenEgg* eggTemplate = _eggTemplate.Get();
    engine::ui::RectTransform* strip = _listContainer.Get();
    // Leaves the list empty; Selected() then returns null and Confirm refuses.
    if (!database || !eggTemplate || !strip)
        return;
    const EggID previous = PlayerData::Data().PreviouslyHatchedEggID();
    for (const EggProperties& egg : database->Eggs()) {
        if (!egg.IsAvailableInGame())
            continue;
        // Counts listed eggs only, so a skipped egg leaves no gap: the third available one stands
        // at 2 * SPACING.
        const int position = static_cast<int>(_eggs.size());
        // Opens on the egg hatched last time; if it is not listed, the first egg stays selected.
        if (egg.ID() == previous)
            _index = position;
        engine::GameObject& copy = engine::Instantiate(eggTemplate->gameObject(), &strip->transform(), false);
        copy.SetActive(true);
        TransformExtensions::SetLocalPosition(copy.transform(), static_cast<float>(position) * SPACING);
        EggSelectScreenEgg* entry = copy.GetComponent<EggSelectScreenEgg>();
        entry->Setup(egg.ID());
        _eggs.emplace_back(entry);
    }
}

void EggSelectScreen::UpdateArrows(int requestedIndex)
{
    // With five eggs last is 4, so index 0 dims the left arrow and 4 the right. An empty list
    // gives -1 and dims both.
    const int last = static_cast<int>(_eggs.size()) - 1;
    const auto show = [](engine::ui::CanvasGroup* arrow, ChildSequencer* sequencer, bool dimmed) {
        if (arrow)
            arrow->SetAlpha(1);
        if (sequencer) {
            // Restarted even for a dimmed arrow, so that the pause below holds it at the start of
            // its sequence.
            sequencer->ResetSequence();
            sequencer->Play();
        }
        if (!dimmed)
            return;
        if (arrow)
            arrow->SetAlpha(ARROW_DIMMED_ALPHA);
        if (sequencer)
            sequencer->Pause();
    };
    show(_arrowLeft.Get(), _arrowLeftSequencer.Get(), requestedIndex <= 0);
    show(_arrowRight.Get(), _arrowRightSequencer.Get(), requestedIndex >= last);
}

void EggSelectScreen::ChangeSelection(int newIndex)
{
    // Runs before the range check, so a press beyond the end still refreshes the arrows while the
    // selection stays as it was.
    UpdateArrows(newIndex);
    if (newIndex < 0 || newIndex >= static_cast<int>(_eggs.size())) {
        AudioManager::PlaySFX("ui_unable");
        return;
    }
    AudioManager::PlaySFX("ui_next");
    _index = newIndex;
    UpdateNewIcon();
    // Clears every entry first, so exactly one can be highlighted afterwards.
    for (const auto& egg : _eggs)
        if (EggSelectScreenEgg* entry = egg.Get())
            entry->SetDeselected();
    if (EggSelectScreenEgg* selected = Selected())
        selected->SetSelected();
}

EggSelectScreenEgg* EggSelectScreen::Selected() const
{
    if (_index < 0 || _index >= static_cast<int>(_eggs.size()))
        return nullptr;
    return _eggs[static_cast<std::size_t>(_index)].Get();
}

void EggSelectScreen::UpdateNewIcon()
{
    engine::Animator* icon = _newIcon.Get();
    const EggSelectScreenEgg* egg = Selected();
    if (!icon || !egg)
        return;
    // "New" is left for an unlocked egg that has not been used yet; the plain egg is never shown
    // as new or locked.
    const char* state = "unlocked_new";
    if (egg->EggID() == EggID::Plain)
        state = "unlocked";
    else if (!egg->IsUnlocked())
        state = "locked";
    else if (PlayerData::Data().HasEggBeenUsed(egg->EggID()))
        state = "unlocked";
    icon->Play(state);
}

void EggSelectScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    if (_exiting)
        return;
    // A long frame lands on the target instead of overshooting it.
    const float step = std::min(engine::Time::DeltaTime() * MOVE_SPEED, 1.f);
    // Covers a share of the remaining distance each frame: with a step of 0.25, a gap of 100
    // shrinks to 75, then 56.25.
    _currentX += (TargetX() - _currentX) * step;

    ::Device* device = Device();
    if (!device)
        return;
    if (device->GetButtonDown(PlayerInput::Button::Center))
        Confirm();
    // Confirm may have just set the flag; without this second check, a Left or Right in the same
    // frame would still move the selection.
    if (_exiting)
        return;
    if (device->GetButtonDown(PlayerInput::Button::Left))
        ChangeSelection(_index - 1);
    if (device->GetButtonDown(PlayerInput::Button::Right))
        ChangeSelection(_index + 1);
}

void EggSelectScreen::Confirm()
{
    const EggSelectScreenEgg* egg = Selected();
    if (!egg || !egg->IsUnlocked() || egg->EggID() == EggID::None || egg->EggID() == EggID::Unknown) {
        AudioManager::PlaySFX("ui_cancel");
        return;
    }
    ::Device* device = Device();
    // Relies on OnScreenUpdate having checked the device before calling.
    DeviceDataContainer* data = device->Data();
    if (!data) {
        AudioManager::PlaySFX("ui_cancel");
        return;
    }
    // The egg is stored before the screen change is requested, so the choice is already in the
    // device's data when home opens.
    data->HandleCreatureEggSelected(egg->EggID());
    AudioManager::PlaySFX("ui_confirm");
    _exiting = true;
    if (AbstractScreenManager* screens = device->Screen())
        screens->GoToScreen(Screens::Home);
}

engine::Routine EggSelectScreen::StripRoutine()
{
    // Applies the position every FRAME_DELAY seconds rather than every frame, so the strip moves
    // in steps. The loop has no end of its own.
    while (true) {
        if (engine::ui::RectTransform* strip = _listContainer.Get())
            TransformExtensions::SetLocalPosition(strip->transform(), _currentX);
        co_await WaitForSeconds(FRAME_DELAY);
    }
}

void EggSelectScreen::Fields(engine::FieldVisitor& visitor)
{
    // The arrows' sequencers are not visited, as OnFirstFrame finds them on the arrows' objects.
    AbstractScreen::Fields(visitor);
    visitor.Field("_eggTemplate", _eggTemplate);
    visitor.Field("_listContainer", _listContainer);
    visitor.Field("_newIcon", _newIcon);
    visitor.Field("_arrowLeft", _arrowLeft);
    visitor.Field("_arrowRight", _arrowRight);
    visitor.Field("_lineagePanel", _lineagePanel);
    visitor.Field("_lineageText", _lineageText);
}
