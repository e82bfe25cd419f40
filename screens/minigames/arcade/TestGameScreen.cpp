/*
 * Runs a bare round in which one button press decides the result. The first frame hides the
 * device's creature and shows the game panel; from then on each update polls the buttons and ends
 * the round. Both steps run the base class's part first and pass over a missing device, creature
 * display or panel.
 */
#include "screens/minigames/arcade/TestGameScreen.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"

void TestGameScreen::OnFirstFrame()
{
    AbstractGameScreen::OnFirstFrame();
    ::Device* device = Device();
    if (CreatureManager* creature = device ? device->CreatureDisplay() : nullptr)
        creature->SetVisible(false);
    if (engine::ui::CanvasGroup* panel = _gamePanel.Get())
        panel->SetAlpha(0);
    _state = State::Game;
    if (engine::ui::CanvasGroup* panel = _gamePanel.Get())
        panel->SetAlpha(1);
}

void TestGameScreen::OnGameUpdate()
{
    AbstractGameScreen::OnGameUpdate();
    const ::Device* device = Device();
    if (!device || _state != State::Game)
        return;
    // Left is tested first and Right only in the else branch, so pressing both in one frame ends
    // the round once, as a loss.
    if (device->GetButtonDown(PlayerInput::Button::Left)) {
        AudioManager::PlaySFX("ui_confirm");
        EndRound(false);
    } else if (device->GetButtonDown(PlayerInput::Button::Right)) {
        AudioManager::PlaySFX("ui_confirm");
        EndRound(true);
    }
}

void TestGameScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractGameScreen::Fields(visitor);
    visitor.Field("_gamePanel", _gamePanel);
}
