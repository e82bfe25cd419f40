#pragma once

#include "screens/minigames/AbstractGameScreen.h"
#include "screens/minigames/arcade/invaders/InvadersGame.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <vector>

// The invaders game: three waves in order, the third a boss; the ship's lives last all three. A won
// wave ends its round with success; the lost game ends its round with failure.
class ArcadeInvadersGameScreen : public AbstractGameScreen {
public:
    using Wave = Invaders::InvadersGame::Wave;

    static constexpr int Y_TOP = 51;
    static constexpr int Y_MID = 44;
    static constexpr int Y_BOTTOM = 37;
    static constexpr int X_MIN = 10;
    static constexpr int X_L = 22;
    static constexpr int X_CENTER_L = 28;
    static constexpr int X_CENTER = 32;
    static constexpr int X_CENTER_R = 36;
    static constexpr int X_R = 42;
    static constexpr int X_MAX = 54;

    static const std::vector<glm::vec2> PATH_LINE_BOSS;
    static const std::vector<glm::vec2> PATH_LINE_TOP;
    static const std::vector<glm::vec2> PATH_LINE_MIDDLE;
    static const std::vector<glm::vec2> PATH_LINE_BOTTOM;
    static const std::vector<glm::vec2> PATH_CIRCLE_TOP;
    static const std::vector<glm::vec2> PATH_CIRCLE_BOTTOM;
    static const std::vector<glm::vec2> PATH_CIRCLE_FULL;

    CreatureGame GameID() const override { return CreatureGame::Arcade_Invaders; }
    CreatureGameType GameType() const override { return CreatureGameType::Arcade; }

    // Every layout the waves choose from: index 0..2 for waves 1..3.
    static std::vector<Wave> WaveLayouts(int wave);
    // One layout of each wave, picked uniformly.
    static Wave GetWave1();
    static Wave GetWave2();
    static Wave GetWave3();

    // The refusals of every pattern of the wave tables against the game's enemy templates (one line
    // naming each refused pattern); logged as errors when the screen is created.
    static std::vector<std::string> CheckWaves(const Invaders::InvadersGame& game);

    Invaders::InvadersGame* Game() const { return _game.Get(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnGameUpdate() override;

private:
    engine::Routine GameRoutine();

    engine::Ref<engine::ui::CanvasGroup> _introPanel;
    engine::Ref<engine::ui::CanvasGroup> _gamePanel;
    engine::Ref<Invaders::InvadersGame> _game;
};
