#pragma once

#include "foundation/EnumUtils.h"
#include "screens/hygiene/NeedQuestionScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

// The bath: one yes-or-no question, then the wash. A creature dirty enough (filth at least its
// species' threshold) is washed at once (filth 0, saved) while the bar empties and soap bubbles
// foam on the device body; a cleaner one refuses with a sad face and the question stays.
class HygieneScreen : public NeedQuestionScreen {
public:
    enum class State : int { Selecting = 0, Refusing = 1, Cleaning = 2 };

    State CurrentState() const { return _state; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnScreenExit() override;
    void OnDestroyed() override;
    bool IsAsking() const override { return _state == State::Selecting; }
    CreatureStat Need() const override { return CreatureStat::Filth; }
    bool NeedsCare(CreatureDataContainer& creature) const override;
    engine::Routine CareRoutine() override;
    engine::Routine RefuseRoutine() override;

private:
    // A wash cut short leaves no mood override or shown creature behind on the device.
    void ReleaseCreature();

    engine::Ref<engine::ui::CanvasGroup> _mainPanel;
    engine::Ref<engine::ui::CanvasGroup> _washingPanel;
    State _state = State::Selecting;
    // The screen shows the creature (and may override its mood) and owes it back.
    bool _holdsCreature = false;
};

constexpr auto EnumEntries(HygieneScreen::State)
{
    using enum HygieneScreen::State;
    return std::to_array<EnumEntry<HygieneScreen::State>>(
        { { Selecting, "Selecting" }, { Refusing, "Refusing" }, { Cleaning, "Cleaning" } });
}
