#pragma once

#include "foundation/EnumUtils.h"
#include "pet/Forward.h"
#include "screens/framework/AbstractScreen.h"
#include "screens/framework/Doubler.h"

#include "engine/core/Routine.h"

// Shown in place of the home screen once the creature's idle-love date has come: the creature has
// waited for the player and gives a little love that turns into experience. Any button claims it; the
// player may then double it through the reward doubler (a second, separate claim); then home.
class IdleLoveScreen : public AbstractScreen {
public:
    enum class State : int { Init = 0, Claiming = 1 };
    enum class DoubleState : int { Waiting = 0, Success = 1, Fail = 2 };

    // Hearts per claim, and the time between two of them (seconds).
    static constexpr int HEARTS_PER_CLAIM = 5;
    static constexpr float HEART_DELAY = 0.2f;

    State CurrentState() const { return state; }
    DoubleState CurrentDoubleState() const { return _doubleState; }

protected:
    void OnFirstFrame() override;
    void OnScreenUpdate() override;
    void OnScreenExit() override;

private:
    void SetMoodOverride(bool overridden);
    // One claim with its hearts; with `doubling`, the doubled claim, which settles the doubling first
    // (nothing happens when it cannot).
    engine::Routine ClaimOnceRoutine(Doubler::Answer* doubling = nullptr);
    engine::Routine ClaimRoutine();

    State state = State::Init;
    DoubleState _doubleState = DoubleState::Waiting;
};

constexpr auto EnumEntries(IdleLoveScreen::State)
{
    using enum IdleLoveScreen::State;
    return std::to_array<EnumEntry<IdleLoveScreen::State>>({ { Init, "Init" }, { Claiming, "Claiming" } });
}

constexpr auto EnumEntries(IdleLoveScreen::DoubleState)
{
    using enum IdleLoveScreen::DoubleState;
    return std::to_array<EnumEntry<IdleLoveScreen::DoubleState>>({ { Waiting, "Waiting" }, { Success, "Success" }, { Fail, "Fail" } });
}
