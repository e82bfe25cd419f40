#pragma once

#include "foundation/EnumUtils.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
class CreatureDataContainer;
class ScreenBar;
class ScreenCursor;

// The bath: one yes-or-no question, then the wash. A creature dirty enough (filth at least its
// species' threshold) is washed at once (filth 0, saved) while the bar empties and soap bubbles
// foam on the device body; a cleaner one refuses with a sad face and the question stays.
class HygieneScreen : public AbstractScreen {
public:
    enum class State : int { Selecting = 0, Refusing = 1, Cleaning = 2 };

    State CurrentState() const { return _state; }
    // Yes (wash) is chosen.
    bool IsYesSelected() const { return _selectionValue; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnScreenUpdate() override;
    void OnScreenExit() override;
    void OnDestroyed() override;

private:
    CreatureDataContainer* Creature();
    // Moves the choice ("ui_next"); the same choice again does nothing.
    void Choose(bool yes);
    void Answer();
    // A wash cut short leaves no mood override or shown creature behind on the device.
    void ReleaseCreature();
    engine::Routine CleanRoutine();
    engine::Routine RefuseRoutine();

    engine::Ref<engine::ui::CanvasGroup> _mainPanel;
    engine::Ref<engine::ui::CanvasGroup> _selectorPanel;
    engine::Ref<engine::ui::RectTransform> _iconYes;
    engine::Ref<engine::ui::RectTransform> _iconNo;
    engine::Ref<ScreenCursor> _cursor;
    engine::Ref<engine::ui::CanvasGroup> _barPanel;
    engine::Ref<ScreenBar> _bar;
    engine::Ref<engine::ui::CanvasGroup> _washingPanel;
    State _state = State::Selecting;
    bool _selectionValue = true;
    // The screen shows the creature (and may override its mood) and owes it back.
    bool _holdsCreature = false;
};

constexpr auto EnumEntries(HygieneScreen::State)
{
    using enum HygieneScreen::State;
    return std::to_array<EnumEntry<HygieneScreen::State>>({ { Selecting, "Selecting" }, { Refusing, "Refusing" }, { Cleaning, "Cleaning" } });
}
