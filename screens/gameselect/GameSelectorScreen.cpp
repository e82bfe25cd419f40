/*
 * Runs the choice of a game from one of three rows. Setup picks the row, the greeter's costume and
 * the map node for a game type, then starts the intro; once that has ended, button presses move
 * along the row or select. Selecting goes back to the map, starts the game or, when a need of the
 * creature forbids playing, shows a refusal and returns to the row. The state field ties these
 * together: input is read only while it is Selecting, and both routines set another state before
 * they wait.
 */
#include "screens/gameselect/GameSelectorScreen.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/CreatureProperties.h"
#include "data/progression/GoalManager.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "pet/CreatureDataContainer.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/framework/PanelSetters.h"
#include "screens/framework/ScreenManager.h"
#include "screens/framework/TextMessages.h"
#include "screens/gameselect/GameSelectorScreenList.h"
#include "screens/gameselect/GameSelectorScreenListIcon.h"
#include "screens/npc/MuscleNPC.h"

#include <string>

namespace {

// A reference that resolves to nothing is skipped, so an unassigned icon does not stop the others
// from being switched.
void SetShown(const engine::Ref<engine::ui::Image>& image, bool shown)
{
    if (engine::ui::Image* picture = image.Get())
        picture->gameObject().SetActive(shown);
}

} // namespace

GameSelectorScreenList* GameSelectorScreen::CurrentList() const { return _currentList.Get(); }

// Row, costume and map node are chosen together in one case, because the intro, the input handling
// and the way back each rely on a different one of them. A new game type needs all three.
void GameSelectorScreen::Setup(CreatureGameType gameType)
{
    ::Device* device = Device();
    // The creature stays hidden during the selection; RefuseRoutine shows it for the length of a
    // refusal and hides it again.
    if (CreatureManager* display = device ? device->CreatureDisplay() : nullptr)
        display->SetVisible(false);

    switch (gameType) {
    case CreatureGameType::Gym:
        _currentList = _gymList;
        _npcCostume = MuscleCostume::None;
        _mapNode = MapNodeID::Gym;
        break;
    case CreatureGameType::School:
        _currentList = _schoolList;
        _npcCostume = MuscleCostume::Smart;
        _mapNode = MapNodeID::School;
        break;
    default:
        if (gameType != CreatureGameType::Arcade) {
            engine::Log::Error(
                "[GameSelectorScreen] CreatureGameType." + EnumName(gameType) + " has not been configured.\r\nDefaulting to Arcade", this);
            // Rewritten before it is stored below, so GameType() reports Arcade and agrees with
            // the row that is actually offered.
            gameType = CreatureGameType::Arcade;
        }
        _currentList = _arcadeList;
        _npcCostume = MuscleCostume::Gamer;
        _mapNode = MapNodeID::Arcade;
        break;
    }
    _gameType = gameType;

    TextMessages::PlayMessageOnce(TextMessageID::Tutorial_Device_Games_Screen);
    GoalManager::IncrementGoal(GoalType::Tutorial_Map_Game_Screen_Visited);

    // Needs _currentList to be set already, since the comparison spares the chosen row. That row
    // is not switched on here, only left as it is.
    for (const auto* list : { &_arcadeList, &_gymList, &_schoolList })
        if (GameSelectorScreenList* row = list->Get(); row && row != _currentList.Get())
            row->gameObject().SetActive(false);
    // A row that has not been moved stands at index 0, which is Back, so this first call hides the
    // icon until the player steps onto a game.
    UpdatePreferenceIcon();
    StartRoutine(IntroRoutine());
}

engine::Routine GameSelectorScreen::IntroRoutine()
{
    _state = State::Intro;
    SetAlpha(_npcPanel, 1);
    SetAlpha(_selectorPanel, 0);
    SetAlpha(_refusePanel, 0);
    if (engine::ui::CanvasGroup* panel = _npcPanel.Get()) {
        // The costume is read here, which is why Setup assigns it before starting the routine.
        // Without a panel no character is made and the selection opens without a greeting.
        _npc = engine::Ref<MuscleNPC>(MuscleNPC::Create(panel->transform(), _npcCostume));
        if (MuscleNPC* npc = _npc.Get()) {
            npc->SetIsVisible(true);
            co_await npc->PlayGreeting();
        }
    }
    // The reference is resolved again instead of reusing the pointer from above, because the
    // character may have gone during the wait.
    if (MuscleNPC* npc = _npc.Get())
        npc->SetIsVisible(false);
    SetAlpha(_npcPanel, 0);
    SetAlpha(_selectorPanel, 1);
    SetAlpha(_refusePanel, 0);
    // Set last, so presses made during the greeting neither move the row nor start a game.
    _state = State::Selecting;
}

// The buttons are tested in a fixed order, so presses in the same frame combine: Right together
// with Center first steps to the next icon and then selects that one.
void GameSelectorScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    if (_state != State::Selecting)
        return;
    ::Device* device = Device();
    GameSelectorScreenList* list = _currentList.Get();
    if (!device || !list)
        return;
    if (device->GetButtonDown(PlayerInput::Button::Left)) {
        list->Next(-1);
        UpdatePreferenceIcon();
    }
    if (device->GetButtonDown(PlayerInput::Button::Right)) {
        list->Next(1);
        UpdatePreferenceIcon();
    }
    // A selection may leave the screen; nothing more is read after that.
    if (_state == State::Selecting && device->GetButtonDown(PlayerInput::Button::Center)) {
        Select();
        UpdatePreferenceIcon();
    }
    if (_state == State::Selecting && ScreenManager::IsAndroidBackButtonDownForDevice()) {
        // Going back is expressed as selecting index 0: Current() then returns null and Select()
        // takes its map branch, with the same sound as choosing Back in the row.
        list->SetIndex(0);
        Select();
        UpdatePreferenceIcon();
    }
}

// The order of the tests decides which need is shown when several are past their limits. Without
// device data or a database entry for the species there is no limit to compare with, and the
// creature plays.
std::optional<CreatureStat> GameSelectorScreen::RefusalReason()
{
    ::Device* device = Device();
    DeviceDataContainer* data = device ? device->Data() : nullptr;
    if (!data)
        return std::nullopt;
    CreatureDataContainer& creature = data->CreatureRecord();
    const CreatureDatabase* database = CreatureDatabase::Instance();
    const CreatureProperties* species = database ? database->GetCreature(creature.CreatureID()) : nullptr;
    if (!species)
        return std::nullopt;
    // Fullness and care refuse when low, the three needs below when high. The limit itself already
    // refuses: with a limit of 20, a fullness of 20 refuses and 21 does not.
    if (creature.GetCreatureStat(CreatureStat::Fullness) <= species->FullnessRefusalThresshold())
        return CreatureStat::Fullness;
    if (creature.GetCreatureStat(CreatureStat::Care) <= species->CareRefusalThresshold())
        return CreatureStat::Care;
    if (creature.GetCreatureStat(CreatureStat::Bladder) >= species->BladderRefusalThresshold())
        return CreatureStat::Bladder;
    if (creature.GetCreatureStat(CreatureStat::Filth) >= species->FilthRefusalThresshold())
        return CreatureStat::Filth;
    if (creature.GetCreatureStat(CreatureStat::Fatigue) >= species->FatigueRefusalThresshold())
        return CreatureStat::Fatigue;
    return std::nullopt;
}

void GameSelectorScreen::Select()
{
    ScreenManager* screens = ScreenManager::Of(Device());
    GameSelectorScreenList* list = _currentList.Get();
    GameSelectorScreenListIcon* icon = list ? list->Current() : nullptr;
    // Null covers both Back and a missing row, so either way the player can leave.
    if (!icon) {
        AudioManager::PlaySFX("ui_cancel");
        if (screens)
            screens->GoToMap(_mapNode);
        return;
    }
    // Tested only once a game is chosen, so a creature in need never blocks the way back to the
    // map.
    if (const std::optional<CreatureStat> reason = RefusalReason()) {
        StartRoutine(RefuseRoutine(*reason));
        return;
    }
    AudioManager::PlaySFX("ui_confirm");
    if (screens)
        screens->GoToGame(icon->GameID());
}

// Leaves Selecting for the whole reaction, so the row cannot move and no second refusal can start
// from input until the last line.
engine::Routine GameSelectorScreen::RefuseRoutine(CreatureStat reason)
{
    _state = State::Refusing;
    // The reason is a single value, so at most one of the five icons ends up shown; the other
    // calls clear what an earlier refusal left on.
    SetShown(_refuseIconCare, reason == CreatureStat::Care);
    SetShown(_refuseIconFullness, reason == CreatureStat::Fullness);
    SetShown(_refuseIconFatigue, reason == CreatureStat::Fatigue);
    SetShown(_refuseIconFilth, reason == CreatureStat::Filth);
    SetShown(_refuseIconBladder, reason == CreatureStat::Bladder);

    ::Device* device = Device();
    CreatureManager* display = device ? device->CreatureDisplay() : nullptr;
    if (display) {
        display->SetVisible(true);
        display->Animation().ReactSad();
    }
    AudioManager::PlaySFX("game_select_refuse");
    co_await engine::WaitFrame {};
    SetAlpha(_selectorPanel, 0);
    SetAlpha(_refusePanel, 1);
    // This wait is what keeps the refusal on view. Without a display the panels swap straight
    // back.
    if (display)
        co_await display->Animation().WaitForAnimation();
    SetAlpha(_selectorPanel, 1);
    SetAlpha(_refusePanel, 0);
    if (display)
        display->SetVisible(false);
    _state = State::Selecting;
}

void GameSelectorScreen::UpdatePreferenceIcon()
{
    engine::ui::Image* icon = _preferenceIcon.Get();
    if (!icon)
        return;
    const GameSelectorScreenList* list = _currentList.Get();
    const GameSelectorScreenListIcon* current = list ? list->Current() : nullptr;
    // Back has no preference, so the icon is hidden rather than left showing the previous game's.
    if (!current) {
        icon->gameObject().SetActive(false);
        return;
    }
    icon->gameObject().SetActive(true);

    ::Device* device = Device();
    const DeviceDataContainer* data = device ? device->Data() : nullptr;
    const CreatureID species = data ? data->CreatureRecord().CreatureID() : CreatureID::Default;
    // A game this species has not played yet shows the unknown sprite, even though the database
    // could already tell the preference.
    if (!PlayerData::Data().HasCreaturePlayedGame(species, current->GameID())) {
        icon->SetSprite(_preferenceIconUnknown.Get());
        return;
    }
    const CreatureDatabase* database = CreatureDatabase::Instance();
    const CreatureProperties* properties = database ? database->GetCreature(species) : nullptr;
    // A species without database properties counts as having no preference and gets the neutral
    // sprite.
    const CreaturePreference preference = properties ? properties->GetGamePreference(current->GameID()) : CreaturePreference::None;
    switch (preference) {
    case CreaturePreference::None: icon->SetSprite(_preferenceIconNeutral.Get()); break;
    case CreaturePreference::Dislike: icon->SetSprite(_preferenceIconDislike.Get()); break;
    // Every value other than None and Dislike is shown as a like, including any added later.
    default: icon->SetSprite(_preferenceIconLike.Get()); break;
    }
}

// Only the assigned references are visited. State, game type, costume, map node and current row
// are left out, as Setup and the routines fill them at run time.
void GameSelectorScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_arcadeList", _arcadeList);
    visitor.Field("_gymList", _gymList);
    visitor.Field("_schoolList", _schoolList);
    visitor.Field("_npcPanel", _npcPanel);
    visitor.Field("_selectorPanel", _selectorPanel);
    visitor.Field("_refusePanel", _refusePanel);
    visitor.Field("_preferenceIcon", _preferenceIcon);
    visitor.Field("_refuseIconCare", _refuseIconCare);
    visitor.Field("_refuseIconFullness", _refuseIconFullness);
    visitor.Field("_refuseIconFatigue", _refuseIconFatigue);
    visitor.Field("_refuseIconFilth", _refuseIconFilth);
    visitor.Field("_refuseIconBladder", _refuseIconBladder);
    engine::VisitAsset(visitor, "_preferenceIconLike", _preferenceIconLike);
    engine::VisitAsset(visitor, "_preferenceIconNeutral", _preferenceIconNeutral);
    engine::VisitAsset(visitor, "_preferenceIconDislike", _preferenceIconDislike);
    engine::VisitAsset(visitor, "_preferenceIconUnknown", _preferenceIconUnknown);
}
