#pragma once

#include "data/vocabulary/CreatureGame.h"
#include "data/vocabulary/CreatureGameType.h"
#include "pet/GameResults.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

#include <string>

class GameRoundEndScreenPanel;

// The base of every minigame screen: three rounds; a lost round ends the game at once, three won
// rounds end it as a success. Between rounds the round-end panel shows one pixel and one experience
// point per round; at the end the outcome goes to the game end screen as a Results record. A game
// plays its rounds through PlayRounds, which runs the game's PlayRound once per round; a game whose
// rounds are not one routine each (the arcade's waves) drives them itself, calling EndRound when a
// round is decided and waiting while IsRoundEnding() holds before it starts the next one.
class AbstractGameScreen : public AbstractScreen {
public:
    static constexpr int ROUNDS = 3;
    using Results = GameResults;

    virtual CreatureGame GameID() const = 0;
    virtual CreatureGameType GameType() const = 0;

    // The round being played (0 to 2 during play); both setters clamp to 0..ROUNDS.
    int CurrentRound() const { return _currentRound; }
    void SetCurrentRound(int round);
    int Wins() const { return _wins; }
    void SetWins(int wins);
    // True while the round-end panel runs.
    bool IsRoundEnding() const { return _isRoundEnding; }
    // True from the moment the game ends; never cleared (the screen is destroyed).
    bool IsGameEnding() const { return _isGameEnding; }

    // Starts the round-end routine on this screen and returns at once.
    void EndRound(bool success);
    // The round-end routine itself, for games that start it themselves and wait while IsRoundEnding().
    engine::Routine EndRoundRoutine(bool success);
    // Ends the game now: Results(Wins() == ROUNDS, Wins(), GameID(), GameType()) to the game end screen.
    void EndGame();

    // The round-end panel, once the first round has ended; null before (or without a template).
    GameRoundEndScreenPanel* RoundEndPanel() const;

protected:
    virtual void OnGameStart(int round) { (void)round; }
    virtual void OnGameUpdate() { }
    virtual void OnGameUpdateEverySecond() { }

    // The round loop: PlayRound for the round being played, then the wait while its round-end panel
    // runs, until every round is won or the game ends. A PlayRound that ends without deciding its
    // round (no EndRound, no reaction routine) ends the loop: the game's own lose path ends the game.
    engine::Routine PlayRounds();
    // One round, from its intro until it is decided.
    virtual engine::Routine PlayRound(int round);

    // A lost round: `sound`, the creature shown with a sad face in place of the game panel until its
    // reaction ends, then hidden again and the round ended as lost.
    engine::Routine LoseReactionRoutine(std::string sound, engine::Ref<engine::ui::CanvasGroup> gamePanel);
    // A won round: the creature shown in place of the game panel, after half a second `sound` and its
    // happy reaction; once that ends it is hidden with its own mood again and the round ended as won.
    engine::Routine WinReactionRoutine(std::string sound, engine::Ref<engine::ui::CanvasGroup> gamePanel);

    // OnGameUpdate and OnGameUpdateEverySecond, unless a round or the game is ending.
    void OnScreenUpdate() override;
    void OnScreenUpdateEverySecond() override;

private:
    engine::Ref<GameRoundEndScreenPanel> _roundEndPanel;
    int _currentRound = 0;
    int _wins = 0;
    bool _isRoundEnding = false;
    bool _isGameEnding = false;
};
