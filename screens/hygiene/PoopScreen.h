#pragma once

#include "foundation/EnumUtils.h"
#include "screens/framework/AbstractScreen.h"
#include "screens/framework/DeviceFlagsGuard.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
class CreatureDataContainer;
class ScreenBar;
class ScreenCursor;

// The toilet: one yes-or-no question, then the scene. A creature whose bladder is at least its
// species' threshold empties it at once (saved) with a happy poop that also lands on the device
// body; one that does not need to go refuses with a sad face and the question stays. The device's
// buttons are off for the whole scene and come back at its end, or when the screen goes first.
class PoopScreen : public AbstractScreen {
public:
    enum class State : int { Selecting = 0, Refusing = 1, Pooping = 2 };

    State CurrentState() const { return _state; }
    // Yes (use the toilet) is chosen.
    bool IsYesSelected() const { return _useToilet; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnScreenUpdate() override;
    void OnScreenExit() override;
    void OnDestroyed() override;

private:
    CreatureDataContainer* Creature();
    void Choose(bool yes);
    void Answer();
    // Gives back the device's input and the creature's mood when the scene ends or is cut short.
    void ReleaseDevice();
    engine::Routine PoopRoutine();
    engine::Routine RefuseRoutine();

    engine::Ref<engine::ui::CanvasGroup> _uiPanel;
    engine::Ref<engine::ui::CanvasGroup> _selectorPanel;
    engine::Ref<engine::ui::RectTransform> _iconYes;
    engine::Ref<engine::ui::RectTransform> _iconNo;
    engine::Ref<ScreenCursor> _cursor;
    engine::Ref<engine::ui::CanvasGroup> _barPanel;
    engine::Ref<ScreenBar> _bar;
    State _state = State::Selecting;
    bool _useToilet = true;
    // Holds the device's input while the scene runs.
    DeviceFlagsGuard _flags;
    bool _holdsCreature = false;
};

constexpr auto EnumEntries(PoopScreen::State)
{
    using enum PoopScreen::State;
    return std::to_array<EnumEntry<PoopScreen::State>>({ { Selecting, "Selecting" }, { Refusing, "Refusing" }, { Pooping, "Pooping" } });
}
