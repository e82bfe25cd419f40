#pragma once

#include "foundation/Forward.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

#include <vector>

class EggSelectScreenEgg;

// The device screen of a slot that has no creature yet: every egg of the catalogue that is in the
// game stands in a carousel, locked ones greyed under a lock. Left and Right move between the eggs,
// Center starts the slot's creature from the selected egg and opens the home screen, where the egg
// waits to hatch. There is no way back from here.
class EggSelectScreen : public AbstractScreen {
public:
    // Distance between two eggs of the strip, in screen units.
    static constexpr float SPACING = 34;
    // How fast the strip's smoothed place follows the selection (per second).
    static constexpr float MOVE_SPEED = 15.0f;
    // The strip moves in visible steps this far apart (seconds).
    static constexpr float FRAME_DELAY = 0.05f;
    // The alpha of an arrow that leads nowhere.
    static constexpr float ARROW_DIMMED_ALPHA = 0.2f;

    // The strip's x for the selected egg.
    float TargetX() const { return static_cast<float>(_index) * -SPACING; }
    int Index() const { return _index; }
    // The smoothed x the strip is stepped to.
    float CurrentX() const { return _currentX; }
    const std::vector<engine::Ref<EggSelectScreenEgg>>& Eggs() const { return _eggs; }
    // An egg was confirmed: the screen reads no more input.
    bool IsExiting() const { return _exiting; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnScreenUpdate() override;

private:
    void BuildList();
    // Selects the entry at `newIndex`, or plays "ui_unable" when there is none there; the arrows
    // follow the requested index either way.
    void ChangeSelection(int newIndex);
    void UpdateArrows(int requestedIndex);
    void UpdateNewIcon();
    void Confirm();
    engine::Routine StripRoutine();
    EggSelectScreenEgg* Selected() const;

    engine::Ref<EggSelectScreenEgg> _eggTemplate;
    engine::Ref<engine::ui::RectTransform> _listContainer;
    engine::Ref<engine::Animator> _newIcon;
    engine::Ref<engine::ui::CanvasGroup> _arrowLeft;
    engine::Ref<engine::ui::CanvasGroup> _arrowRight;
    engine::Ref<engine::ui::CanvasGroup> _lineagePanel;
    engine::Ref<engine::ui::Text> _lineageText;

    bool _exiting = false;
    int _index = 0;
    float _currentX = 0;
    std::vector<engine::Ref<EggSelectScreenEgg>> _eggs;
    engine::Ref<ChildSequencer> _arrowLeftSequencer;
    engine::Ref<ChildSequencer> _arrowRightSequencer;
};
