#pragma once

#include "foundation/EnumUtils.h"
#include "pet/Forward.h"
#include "screens/Forward.h"
#include "screens/framework/AbstractScreen.h"
#include "screens/framework/DeviceFlagsGuard.h"
#include "screens/framework/Doubler.h"
#include "screens/framework/YesNoChoice.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

// Bedtime, and the home of a sleeping creature. Yes puts a creature that is tired enough (fatigue at
// least its species' sleep threshold) to bed, and the player may then double its sleep speed through
// the reward doubler; one that is not tired refuses. While it sleeps the screen shows it with its
// fatigue bar, and Center wakes it. The device cannot be swiped away while the creature goes to bed;
// leaving the screen in the middle gives the swipe back.
class HomeSleepScreen : public AbstractScreen {
public:
    enum class State : int {
        Selecting = 0,
        Refusing = 1,
        AnimatingToSleep = 2,
        Sleeping = 3,
        AnimatingToAwake = 4,
    };

    State CurrentState() const { return _state; }
    // Yes (go to sleep) is chosen.
    bool IsYesSelected() const { return _choice.IsYes(); }

    // Moves the choice to Yes or No ("ui_next"); the same choice again does nothing.
    void UpdateSelection(bool yes);
    // Answers the choice: Yes goes to bed or refuses, No goes home.
    void Select();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnScreenFocused() override;
    void OnUpdate() override;
    void OnScreenUpdate() override;
    TextMessageID HelpMessage() const override { return TextMessageID::Device_Screen_Sleep; }
    void OnScreenExit() override;

private:
    // The device's creature display, looked up again after every wait.
    void SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, bool shown);
    engine::Routine GoToSleepRoutine();
    engine::Routine RefuseRoutine();
    // Doubles the speed a second on, spending the doubling in that step; `doubled` says whether it did.
    engine::Routine DoubleSpeedRoutine(Doubler::Answer answer, bool& doubled);
    engine::Routine WakeUpRoutine();

    engine::Ref<engine::ui::CanvasGroup> _uiPanel;
    engine::Ref<engine::ui::CanvasGroup> _selectorPanel;
    YesNoChoice _choice;
    engine::Ref<engine::ui::CanvasGroup> _barPanel;
    engine::Ref<ScreenBar> _bar;
    engine::Ref<engine::ui::CanvasGroup> _doublerPanel;
    State _state = State::Selecting;
    // The swipe this screen switched off, given back however the screen is left.
    DeviceFlagsGuard _deviceFlags;
};

constexpr auto EnumEntries(HomeSleepScreen::State)
{
    using enum HomeSleepScreen::State;
    return std::to_array<EnumEntry<HomeSleepScreen::State>>({
        { Selecting, "Selecting" },
        { Refusing, "Refusing" },
        { AnimatingToSleep, "AnimatingToSleep" },
        { Sleeping, "Sleeping" },
        { AnimatingToAwake, "AnimatingToAwake" },
    });
}
