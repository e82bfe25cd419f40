#pragma once

#include "foundation/EnumUtils.h"
#include "screens/Forward.h"
#include "screens/minigames/AbstractGameScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <algorithm>
#include <array>
#include <vector>

// The gym's weight lifting: the player presses Center as fast as possible; the round's number of
// presses before its time runs out wins the round, the time running out first loses the game.
class GymLiftingGameScreen : public AbstractGameScreen {
public:
    enum class State : int { Waiting = 0, Playing = 1 };

    // Pixels the weight rises over a round.
    static constexpr int Y_START = 0;
    static constexpr int Y_END = 26;
    static constexpr std::array<int, ROUNDS> BUTTON_PRESSES_PER_ROUND { 25, 40, 55 };
    static constexpr std::array<float, ROUNDS> SECONDS_NEEDED_PER_ROUND { 10.0f, 8.5f, 8.0f };

    CreatureGame GameID() const override { return CreatureGame::Gym_Lifting; }
    CreatureGameType GameType() const override { return CreatureGameType::Gym; }

    // Presses over the round's needed presses (not clamped).
    float Progress() const;
    // The elapsed fraction of the round's time, 0..1.
    float TimeLimit() const;
    int RoundButtonPresses() const { return _roundButtonPresses; }
    State CurrentState() const { return _state; }
    // The weight of a round 0..2; the neutral weight for any other round.
    engine::Sprite* GetSprite(int round) const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnGameUpdate() override;

private:
    std::size_t RoundIndex() const { return static_cast<std::size_t>(std::clamp(CurrentRound(), 0, ROUNDS - 1)); }
    engine::Routine GameRoutine();
    engine::Routine PlayRound(int round) override;
    engine::Routine RoundIntroRoutine();
    engine::Routine GoRoutine();
    engine::Routine LoseRoutine();
    void ResetRound();
    void StartRound();
    void OnButtonPressed();
    void UpdateProgressBar(float t);
    void UpdateTimeBar(float t);
    void UpdateWeightY(float t);

    engine::Ref<engine::ui::CanvasGroup> _introPanel;
    engine::Ref<engine::ui::CanvasGroup> _gamePanel;
    engine::Ref<engine::ui::CanvasGroup> _goPanel;
    engine::Ref<ScreenBar> _barProgress;
    engine::Ref<ScreenBar> _barTime;
    engine::Ref<engine::ui::Image> _weight;
    engine::Ref<engine::ui::Image> _weightIntroImage;
    engine::Ref<ScreenButtonIcons> _buttonIcons;
    // Index 0 the neutral weight, 1 to 3 the weights of rounds 0 to 2.
    std::vector<engine::Ref<engine::Sprite>> _weightSprites;

    int _roundButtonPresses = 0;
    double _roundStartTime = 0;
    State _state = State::Waiting;
};

constexpr auto EnumEntries(GymLiftingGameScreen::State)
{
    using enum GymLiftingGameScreen::State;
    return std::to_array<EnumEntry<GymLiftingGameScreen::State>>({ { Waiting, "Waiting" }, { Playing, "Playing" } });
}
