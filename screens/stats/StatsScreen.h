#pragma once

#include "data/save/DateTime.h"
#include "data/vocabulary/CreatureStat.h"
#include "pet/Forward.h"
#include "screens/Forward.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

#include <cstdint>
#include <vector>

// The creature's numbers on pages flipped with Left and Right: the six needs (a need in a bad way
// blinks), age, family lineage, progress towards trade-in, experience and the purse. A row of dots
// shows which page is up. Center or back goes home.
class StatsScreen : public AbstractScreen {
public:
    // The warning lines; the comparisons are strict.
    static constexpr float LOW_WARNING = 0.3f;
    static constexpr float HIGH_WARNING = 0.7f;
    static constexpr float BLINK_ON_SECONDS = 0.7f;
    static constexpr float BLINK_OFF_SECONDS = 0.25f;
    static constexpr float BLINK_OFF_ALPHA = 0.25f;
    // The side of a page dot, in screen units.
    static constexpr float DOT_SIZE = 2;

    struct Age {
        std::int64_t days = 0;
        int hours = 0;
        int minutes = 0;
    };
    // Whole days, then the hours (0..23) and minutes (0..59) left over; a negative span is no age.
    static Age SplitAge(TimeSpan age);
    // The need's value is on the wrong side of its warning line.
    static bool IsWarning(CreatureStat stat, float value);

    int CurrentPanel() const { return _currentPanel; }
    int PanelCount() const { return static_cast<int>(_panels.size()); }

    // Shows page `index`, wrapped into the pages.
    void SetPanel(int index);
    // "ui_next" and the page `direction` steps on, wrapping at both ends.
    void ChangePanel(int direction);
    // The dot cursor onto the current page's dot.
    void UpdateVisuals();
    // "ui_cancel" and home.
    void Close();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnScreenUpdate() override;
    TextMessageID HelpMessage() const override { return TextMessageID::Device_Screen_Stats; }
    // Back to the first page, then the stats message unless it was viewed before.
    void OnHelp() override;

private:
    using Graphics = std::vector<engine::Ref<engine::ui::Graphic>>;

    void MakeDots();
    const Graphics& GraphicsOf(CreatureStat stat) const;
    static void SetGraphicsAlpha(const Graphics& graphics, float alpha);
    engine::Routine BlinkRoutine(const Graphics* graphics);

    engine::Ref<engine::ui::RectTransform> _dotContainer;
    engine::Ref<ScreenCursor> _dotCursor;
    std::vector<engine::Ref<engine::ui::CanvasGroup>> _panels;
    engine::Ref<ScreenBar> _progressBar;
    engine::Ref<engine::ui::Text> _experienceText;
    engine::Ref<engine::ui::Text> _experienceTargetText;
    engine::Ref<engine::ui::Text> _currencyText;
    Graphics _funGraphics;
    Graphics _careGraphics;
    Graphics _fullnessGraphics;
    Graphics _filthGraphics;
    Graphics _bladderGraphics;
    Graphics _fatigueGraphics;
    engine::Ref<engine::ui::Text> _ageDaysText;
    engine::Ref<engine::ui::Text> _ageHoursText;
    engine::Ref<engine::ui::Text> _ageMinutesText;
    engine::Ref<engine::ui::Text> _familyLineageText;
    int _currentPanel = 0;
    std::vector<engine::Ref<engine::ui::RectTransform>> _panelDots;
};
