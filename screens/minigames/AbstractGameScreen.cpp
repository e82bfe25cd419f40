/*
 * Drives the shared course of a minigame: rounds are played, decided, shown on a panel and counted
 * until three are won or one is lost. EndRoundRoutine is the one place here that advances the
 * round and win counts, and PlayRounds only watches the result. Two flags tie it together: one
 * holds while a round is being closed, the other from the game's end onwards, and either stops the
 * game's own updates. The reaction routines play the creature's response first and then call
 * EndRound.
 */
#include "screens/minigames/AbstractGameScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/framework/PanelSetters.h"
#include "screens/framework/ScreenManager.h"
#include "screens/minigames/GameRoundEndScreenPanel.h"

#include <algorithm>

void AbstractGameScreen::SetCurrentRound(int round) { _currentRound = std::clamp(round, 0, ROUNDS); }

void AbstractGameScreen::SetWins(int wins) { _wins = std::clamp(wins, 0, ROUNDS); }

GameRoundEndScreenPanel* AbstractGameScreen::RoundEndPanel() const { return _roundEndPanel.Get(); }

void AbstractGameScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    if (!_isRoundEnding && !_isGameEnding)
        OnGameUpdate();
}

void AbstractGameScreen::OnScreenUpdateEverySecond()
{
    AbstractScreen::OnScreenUpdateEverySecond();
    if (!_isRoundEnding && !_isGameEnding)
        OnGameUpdateEverySecond();
}

engine::Routine AbstractGameScreen::PlayRounds()
{
    while (_currentRound < ROUNDS && !_isGameEnding) {
        // Remembered because EndRoundRoutine, not this loop, moves _currentRound on.
        const int round = _currentRound;
        co_await PlayRound(round);
        // The changed round number catches a win whose ending has already finished by the time
        // PlayRound returns, when _isRoundEnding is false again.
        const bool decided = _isRoundEnding || _isGameEnding || _currentRound != round;
        if (!decided)
            co_return;
        co_await engine::WaitWhile { [this] { return _isRoundEnding; } };
    }
}

engine::Routine AbstractGameScreen::PlayRound(int round)
{
    (void)round;
    // The default decides nothing, so PlayRounds stops after it.
    co_return;
}

void AbstractGameScreen::EndRound(bool success) { StartRoutine(EndRoundRoutine(success)); }

engine::Routine AbstractGameScreen::EndRoundRoutine(bool success)
{
    // A round is decided once: a second call while its panel runs, or after the game ended, would
    // count the same round again.
    if (_isRoundEnding || _isGameEnding) {
        engine::Log::Warning("[AbstractGameScreen] EndRound while a round or the game is already ending; ignored", this);
        co_return;
    }
    _isRoundEnding = true;

    // Made at the first round end and reused for later ones. If none can be made, the wait below
    // is skipped and the round is counted straight away.
    if (!_roundEndPanel) {
        if (::Device* device = Device())
            if (ScreenManager* screens = ScreenManager::Of(device))
                if (engine::GameObject* panel = screens->CreateGameRoundEndPanel(transform()))
                    _roundEndPanel = engine::Ref<GameRoundEndScreenPanel>(panel->GetComponent<GameRoundEndScreenPanel>());
        if (!_roundEndPanel)
            engine::Log::Warning("[AbstractGameScreen] No round-end panel; the round ends without one", this);
    }
    // The panel gets the wins before this round: on the third win it receives 2, fills two slots,
    // then marks the third.
    if (GameRoundEndScreenPanel* panel = _roundEndPanel.Get())
        co_await panel->Show(_wins, success);

    if (success) {
        SetWins(_wins + 1);
        // Counted before the test, so a first win calls OnGameStart(1), while a third makes it 3
        // and ends the game. OnGameStart(0) is not called from here.
        SetCurrentRound(_currentRound + 1);
        if (_currentRound < ROUNDS)
            OnGameStart(_currentRound);
        else
            EndGame();
    } else {
        EndGame();
    }
    // Cleared last, since this releases PlayRounds: the next round is prepared, or the game marked
    // as ended, before the loop looks again.
    _isRoundEnding = false;
}

void AbstractGameScreen::EndGame()
{
    // The game end screen opens once; the results are handed over only by this first call.
    if (_isGameEnding)
        return;
    _isGameEnding = true;
    // Two wins and then a loss give a failed result that still carries 2 wins.
    const Results results(_wins == ROUNDS, _wins, GameID(), GameType());
    if (::Device* device = Device())
        if (ScreenManager* screens = ScreenManager::Of(device)) {
            screens->GoToGameEndScreen(results);
            return;
        }
    engine::Log::Error("[AbstractGameScreen] No screen manager for the game end screen", this);
}

// Both parameters are taken by value because the routine outlives the call that starts it. The
// creature is looked up again after each wait instead of keeping a raw pointer across it.
engine::Routine AbstractGameScreen::LoseReactionRoutine(std::string sound, engine::Ref<engine::ui::CanvasGroup> gamePanel)
{
    AudioManager::PlaySFX(sound);
    if (CreatureManager* creature = CreatureDisplay()) {
        creature->SetVisible(true);
        creature->Animation().ReactSad();
    }
    SetAlpha(gamePanel, 0);
    co_await engine::WaitFrame {};
    if (CreatureManager* creature = CreatureDisplay())
        co_await creature->Animation().WaitForAnimation();
    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(false);
    EndRound(false);
}

engine::Routine AbstractGameScreen::WinReactionRoutine(std::string sound, engine::Ref<engine::ui::CanvasGroup> gamePanel)
{
    SetAlpha(gamePanel, 0);
    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(true);
    co_await WaitForSeconds(0.5f);
    AudioManager::PlaySFX(sound);
    if (CreatureManager* creature = CreatureDisplay())
        creature->Animation().ReactHappy();
    co_await engine::WaitFrame {};
    if (CreatureManager* creature = CreatureDisplay())
        co_await creature->Animation().WaitForAnimation();
    if (CreatureManager* creature = CreatureDisplay()) {
        creature->SetVisible(false);
        // Gives the creature its own mood back before the round is counted.
        creature->IsMoodOverridden = false;
    }
    EndRound(true);
}
