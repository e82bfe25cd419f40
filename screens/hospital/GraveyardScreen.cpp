/*
 * Asks two Yes or No questions in turn and, on a double Yes, ends the creature; a locked graveyard
 * plays a refusal instead. The first frame picks between the two from a progress flag. From then
 * on _state decides which question reads the buttons, and the Refusing and Exiting states read
 * none, so a routine on its way out cannot be disturbed. Both questions start on No, and every way
 * out except the murder goes through ExitToMap.
 */
#include "screens/hospital/GraveyardScreen.h"

#include "data/save/PlayerData.h"
#include "data/vocabulary/MapNodeID.h"
#include "data/vocabulary/TextMessageID.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/framework/PanelSetters.h"
#include "screens/framework/ScreenManager.h"
#include "screens/framework/TextMessages.h"
#include "screens/widgets/ScreenCursor.h"

namespace {

// Does nothing when either the cursor or the icon is missing. The icon's local position is used
// unchanged, so both need the same parent space.
void MoveCursor(const engine::Ref<ScreenCursor>& cursor, const engine::Ref<engine::GameObject>& icon)
{
    if (ScreenCursor* shown = cursor.Get(); shown && icon)
        shown->SetPosition(glm::vec2(icon->transform().localPosition()));
}

} // namespace

void GraveyardScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    if (CreatureManager* creature = CreatureDisplay()) {
        creature->SetVisible(false);
        // The override is set on the creature's display rather than on this screen, so it would go
        // on after the screen closes; OnDestroyed clears it. Visibility is not put back there, but
        // HomeScreen shows the creature itself when it opens.
        creature->IsMoodOverridden = true;
        creature->MoodOverride = CreatureMood::Sad;
    }
    if (PlayerData::Data().HasProgressFlag(ProgressFlag::Traded_A_Zof))
        StartGravePanel();
    else
        StartRoutine(RefuseRoutine());
}

void GraveyardScreen::OnDestroyed()
{
    if (CreatureManager* creature = CreatureDisplay())
        creature->IsMoodOverridden = false;
    AbstractScreen::OnDestroyed();
}

void GraveyardScreen::HidePanels()
{
    SetAlpha(_gravePanel, 0);
    SetAlpha(_confirmPanel, 0);
}

// The panels stay in place and are shown or hidden by alpha alone, so both are cleared before the
// wanted one is raised.
void GraveyardScreen::StartGravePanel()
{
    _state = State::Grave;
    HidePanels();
    SetAlpha(_gravePanel, 1);
    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(false);
    _graveSelection = GraveSelection::No;
    MoveCursor(_graveCursor, _graveIconNo);
}

void GraveyardScreen::StartConfirmPanel()
{
    _state = State::Confirm;
    // Starting keeps the buttons dead until ConfirmRoutine has shown the panel, so the Center
    // press that answered the first question, or a quick second one, cannot answer this one
    // unseen.
    _confirmState = ConfirmState::Starting;
    _confirmSelection = ConfirmSelection::No;
    MoveCursor(_confirmCursor, _confirmIconNo);
    HidePanels();
    StartRoutine(ConfirmRoutine());
}

engine::Routine GraveyardScreen::ConfirmRoutine()
{
    // The creature stands alone on the screen for one second before the second question appears
    // beside it.
    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(true);
    co_await WaitForSeconds(1);
    SetAlpha(_confirmPanel, 1);
    // Set after the panel is visible; from here on OnScreenUpdate passes input to UpdateConfirm.
    _confirmState = ConfirmState::Selecting;
}

void GraveyardScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    if (_state == State::Grave)
        UpdateGrave();
    else if (_state == State::Confirm && _confirmState == ConfirmState::Selecting)
        UpdateConfirm();
}

void GraveyardScreen::UpdateGrave()
{
    const ::Device* device = Device();
    if (!device)
        return;
    // With two answers both directions mean the same, the other one, so Left on No also goes to
    // Yes.
    if (device->GetButtonDown(PlayerInput::Button::Left) || device->GetButtonDown(PlayerInput::Button::Right)) {
        _graveSelection = _graveSelection == GraveSelection::No ? GraveSelection::Yes : GraveSelection::No;
        MoveCursor(_graveCursor, _graveSelection == GraveSelection::Yes ? _graveIconYes : _graveIconNo);
        AudioManager::PlaySFX("ui_next");
    } else if (device->GetButtonDown(PlayerInput::Button::Center)) {
        if (_graveSelection == GraveSelection::Yes) {
            AudioManager::PlaySFX("ui_confirm");
            StartConfirmPanel();
        } else {
            AudioManager::PlaySFX("ui_cancel");
            ExitToMap();
        }
    }
}

void GraveyardScreen::UpdateConfirm()
{
    const ::Device* device = Device();
    if (!device)
        return;
    if (device->GetButtonDown(PlayerInput::Button::Left) || device->GetButtonDown(PlayerInput::Button::Right)) {
        _confirmSelection = _confirmSelection == ConfirmSelection::No ? ConfirmSelection::Yes : ConfirmSelection::No;
        MoveCursor(_confirmCursor, _confirmSelection == ConfirmSelection::Yes ? _confirmIconYes : _confirmIconNo);
        AudioManager::PlaySFX("ui_next");
    } else if (device->GetButtonDown(PlayerInput::Button::Center)) {
        if (_confirmSelection == ConfirmSelection::Yes) {
            AudioManager::PlaySFX("ui_confirm");
            StartRoutine(MurderRoutine());
        } else {
            AudioManager::PlaySFX("ui_cancel");
            ExitToMap();
        }
    } else if (ScreenManager::IsAndroidBackButtonDownForDevice()) {
        // Back never confirms: on Yes it first returns the cursor to No, and on No it leaves like
        // a Center press.
        if (_confirmSelection == ConfirmSelection::Yes) {
            _confirmSelection = ConfirmSelection::No;
            MoveCursor(_confirmCursor, _confirmIconNo);
            AudioManager::PlaySFX("ui_next");
        } else {
            AudioManager::PlaySFX("ui_cancel");
            ExitToMap();
        }
    }
}

engine::Routine GraveyardScreen::MurderRoutine()
{
    // Leaving the Confirm state stops the buttons, so the murder cannot be started twice.
    _state = State::Exiting;
    if (::Device* device = Device())
        device->HandleMurderFromGraveyard();
    // The device handles the death first, and the failure screen is asked for a frame later. The
    // manager is looked up after that wait.
    co_await engine::WaitFrame {};
    if (ScreenManager* screens = ScreenManager::Of(Device()))
        screens->GoToScreen(Screens::Home_Fail);
}

engine::Routine GraveyardScreen::RefuseRoutine()
{
    _state = State::Refusing;
    HidePanels();
    if (CreatureManager* creature = CreatureDisplay()) {
        // The first frame has hidden the creature; the refusal needs it in view for its reaction.
        creature->SetVisible(true);
        creature->IsMoodOverridden = true;
        creature->MoodOverride = CreatureMood::Sad;
    }
    // Holds the sad reaction back until no text message is running, so the player is not reading
    // while it plays. With none running the loop is skipped at once.
    while (TextMessages::IsRunning())
        co_await engine::WaitFrame {};
    if (CreatureManager* creature = CreatureDisplay())
        creature->Animation().ReactSad();
    // Leaves the reaction two seconds on screen before the map opens.
    co_await WaitForSeconds(2);
    ExitToMap();
}

void GraveyardScreen::ExitToMap()
{
    _state = State::Exiting;
    if (ScreenManager* screens = ScreenManager::Of(Device()))
        screens->GoToMap(MapNodeID::Graveyard);
}

// Only the panels, icons and cursors are visited; the states and selections are set in code each
// time a question starts.
void GraveyardScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_gravePanel", _gravePanel);
    visitor.Field("_graveIconNo", _graveIconNo);
    visitor.Field("_graveIconYes", _graveIconYes);
    visitor.Field("_graveCursor", _graveCursor);
    visitor.Field("_confirmPanel", _confirmPanel);
    visitor.Field("_confirmIconNo", _confirmIconNo);
    visitor.Field("_confirmIconYes", _confirmIconYes);
    visitor.Field("_confirmCursor", _confirmCursor);
}
