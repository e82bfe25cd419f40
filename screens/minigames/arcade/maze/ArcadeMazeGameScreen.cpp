/*
 * Plays the maze rounds in order on one shared game component: GameRoutine sets up a round, waits
 * for its success and lets it end before the next. The loop knows only success; a failure is
 * noticed in OnGameUpdate, which stops the loop and ends the round as lost.
 */
#include "screens/minigames/arcade/maze/ArcadeMazeGameScreen.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/AssetField.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/CanvasGroup.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/minigames/arcade/maze/ArcadeMazeGameScreenGame.h"

const std::vector<engine::Ref<engine::Texture2D>>& ArcadeMazeGameScreen::Layouts(int round) const
{
    // Rounds outside 0..2 take the nearest set: -1 gives the first, 5 the third.
    return round <= 0 ? _round1Layouts : round == 1 ? _round2Layouts : _round3Layouts;
}

void ArcadeMazeGameScreen::OnFirstFrame()
{
    AbstractGameScreen::OnFirstFrame();
    StartRoutine(GameRoutine());
}

engine::Routine ArcadeMazeGameScreen::GameRoutine()
{
    if (engine::ui::CanvasGroup* intro = _introPanel.Get())
        intro->SetAlpha(0);
    ::Device* device = Device();
    if (!device || !_game)
        co_return;
    if (CreatureManager* creature = device->CreatureDisplay())
        creature->SetVisible(false);
    for (int round = 0; round < ROUNDS; ++round) {
        _game->SetupGame(*device, Layouts(round), TIME_LIMIT_PER_ROUND[static_cast<std::size_t>(round)]);
        co_await engine::WaitUntil { [this] { return _game && _game->DidSucceed(); } };
        co_await EndRoundRoutine(true);
        // Without this wait the next SetupGame could rebuild the maze while the won round is still
        // ending.
        co_await engine::WaitWhile { [this] { return IsRoundEnding(); } };
    }
}

void ArcadeMazeGameScreen::OnGameUpdate()
{
    AbstractGameScreen::OnGameUpdate();
    ArcadeMazeGameScreenGame* game = _game.Get();
    if (!game || !game->DidFail())
        return;
    // GameRoutine is still waiting for a success at this point, so it is stopped before the losing
    // end starts.
    StopAllRoutines();
    StartRoutine(EndRoundRoutine(false));
}

void ArcadeMazeGameScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractGameScreen::Fields(visitor);
    visitor.Field("_introPanel", _introPanel);
    visitor.Field("_gamePanel", _gamePanel);
    visitor.Field("_game", _game);
    engine::VisitAssetList(visitor, "_round1Layouts", _round1Layouts);
    engine::VisitAssetList(visitor, "_round2Layouts", _round2Layouts);
    engine::VisitAssetList(visitor, "_round3Layouts", _round3Layouts);
}
