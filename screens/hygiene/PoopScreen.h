#pragma once

#include "foundation/EnumUtils.h"
#include "screens/framework/DeviceFlagsGuard.h"
#include "screens/hygiene/NeedQuestionScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

// The toilet: one yes-or-no question, then the scene. A creature whose bladder is at least its
// species' threshold empties it at once (saved) with a happy poop that also lands on the device
// body; one that does not need to go refuses with a sad face and the question stays. The device's
// buttons are off for the whole scene and come back at its end, or when the screen goes first.
class PoopScreen : public NeedQuestionScreen {
public:
    enum class State : int { Selecting = 0, Refusing = 1, Pooping = 2 };

    State CurrentState() const { return _state; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnScreenExit() override;
    void OnDestroyed() override;
    bool IsAsking() const override { return _state == State::Selecting; }
    CreatureStat Need() const override { return CreatureStat::Bladder; }
    bool NeedsCare(CreatureDataContainer& creature) const override;
    engine::Routine CareRoutine() override;
    engine::Routine RefuseRoutine() override;

private:
    // Gives back the device's input and the creature's mood when the scene ends or is cut short.
    void ReleaseDevice();

    engine::Ref<engine::ui::CanvasGroup> _uiPanel;
    State _state = State::Selecting;
    // Holds the device's input while the scene runs.
    DeviceFlagsGuard _flags;
    bool _holdsCreature = false;
};

constexpr auto EnumEntries(PoopScreen::State)
{
    using enum PoopScreen::State;
    return std::to_array<EnumEntry<PoopScreen::State>>({ { Selecting, "Selecting" }, { Refusing, "Refusing" }, { Pooping, "Pooping" } });
}
