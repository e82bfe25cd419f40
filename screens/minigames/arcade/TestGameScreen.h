#pragma once

#include "screens/minigames/AbstractGameScreen.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <cstdint>

// A game for trying the minigame framework: Right wins the round, Left loses it.
class TestGameScreen : public AbstractGameScreen {
public:
    enum class State : std::int32_t { Game = 0 };

    CreatureGame GameID() const override { return CreatureGame::Test; }
    CreatureGameType GameType() const override { return CreatureGameType::None; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnGameUpdate() override;

private:
    engine::Ref<engine::ui::CanvasGroup> _gamePanel;
    State _state = State::Game;
};
