#pragma once

#include "screens/minigames/AbstractGameScreen.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <array>
#include <vector>

class ArcadeMazeGameScreenGame;

// The maze game: three rounds in order on one maze component, each with its own pictures and time
// limit. A won round ends with success; a lost one ends the game.
class ArcadeMazeGameScreen : public AbstractGameScreen {
public:
    static constexpr std::array<float, ROUNDS> TIME_LIMIT_PER_ROUND { 15, 14, 14 };

    CreatureGame GameID() const override { return CreatureGame::Arcade_Maze; }
    CreatureGameType GameType() const override { return CreatureGameType::Arcade; }

    ArcadeMazeGameScreenGame* Game() const { return _game.Get(); }
    // The authored pictures of a round (0..2).
    const std::vector<engine::Ref<engine::Texture2D>>& Layouts(int round) const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnGameUpdate() override;

private:
    engine::Routine GameRoutine();

    engine::Ref<engine::ui::CanvasGroup> _introPanel;
    engine::Ref<engine::ui::CanvasGroup> _gamePanel;
    engine::Ref<ArcadeMazeGameScreenGame> _game;
    std::vector<engine::Ref<engine::Texture2D>> _round1Layouts;
    std::vector<engine::Ref<engine::Texture2D>> _round2Layouts;
    std::vector<engine::Ref<engine::Texture2D>> _round3Layouts;
};
