#pragma once

#include "foundation/EnumUtils.h"
#include "pet/Forward.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

// A dead creature or a rotten egg. A button press takes the history photo, shows the tombstone and
// frees the device. A creature revived meanwhile (an item from the HUD or the phone) goes back home
// instead: before the burial on a press, and again at its end, so a revival during the burial keeps
// the creature.
class FailScreen : public AbstractScreen {
public:
    enum class State : int {
        Init = 0,
        Continuing = 1,
    };

    // The longest the burial waits for the history photo before it goes on without one.
    static constexpr float PHOTO_WAIT_LIMIT = 5.f;

    State CurrentState() const { return _state; }
    // The rotten egg shown, or null.
    EggView* Egg() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnScreenUpdate() override;

private:
    engine::Routine BurialRoutine();
    void ReturnHomeRevived();

    engine::Ref<engine::Animator> _tombstone;
    engine::Ref<EggView> _egg;
    State _state = State::Init;
};

constexpr auto EnumEntries(FailScreen::State)
{
    using enum FailScreen::State;
    return std::to_array<EnumEntry<FailScreen::State>>({
        { Init, "Init" },
        { Continuing, "Continuing" },
    });
}
