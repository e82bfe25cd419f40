#pragma once

#include "data/vocabulary/CreatureCareAction.h"
#include "foundation/EnumUtils.h"
#include "pet/Forward.h"
#include "screens/Forward.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

class CareScreenAction;
class CareScreenActionsList;

// One care action at a time, paid with the creature's pixels and confirmed on a Yes/No choice. The
// species' attitude to the action alone decides the care it gives; nice or mean only changes the
// icon. The payment and the care are saved before the scene plays.
class CareScreen : public AbstractScreen {
public:
    enum class State : int { SelectingAction = 0, Confirm = 1, ConfirmFail = 2, Doing = 3 };

    State CurrentState() const { return _state; }
    // Yes is chosen on the confirmation.
    bool ConfirmValue() const { return _confirmValue; }

    // The cost, the purse, the attitude and the nice or mean icon of the selected entry.
    void UpdateCareIcon();
    // True for Back and the nice actions; false for Hit, Bite, Yell and Scare.
    bool IsCurrentSelectionNice();
    // Back leaves for home; an action opens its confirmation with No chosen.
    void SelectAction();
    // Moves the confirmation's choice ("ui_next"); the same choice again does nothing.
    void SetConfirmValue(bool value);
    void ResetConfirmValue();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnScreenUpdate() override;
    void OnScreenExit() override;
    TextMessageID HelpMessage() const override { return TextMessageID::Device_Screen_Care; }
    void OnDestroyed() override;

private:
    CareScreenAction* Current() const;
    void SelectingStep();
    void ConfirmingStep();
    void PlaceConfirmCursor();
    // A scene cut short leaves no mood override, offset or shown creature behind on the device.
    void ReleaseCreature();
    engine::Routine ActionRoutine(CreatureCareAction action, int cost);
    engine::Routine NotEnoughPixelsRoutine();

    engine::Ref<engine::ui::CanvasGroup> _mainPanel;
    engine::Ref<engine::ui::RectTransform> _positionPanel;
    engine::Ref<engine::ui::CanvasGroup> _careIconCanvasGroup;
    engine::Ref<engine::ui::Image> _careIconNice;
    engine::Ref<engine::ui::Image> _careIconMean;
    engine::Ref<engine::ui::CanvasGroup> _actionsSideFader;
    engine::Ref<engine::ui::CanvasGroup> _actionCursorCanvasGroup;
    engine::Ref<CareScreenActionsList> _actionsList;
    engine::Ref<engine::ui::CanvasGroup> _confirmCanvasGroup;
    engine::Ref<engine::ui::RectTransform> _confirmCursor;
    engine::Ref<engine::ui::RectTransform> _confirmCancelIcon;
    engine::Ref<engine::ui::RectTransform> _confirmConfirmIcon;
    engine::Ref<engine::ui::CanvasGroup> _doingPanel;
    engine::Ref<ScreenBar> _careBar;
    engine::Ref<engine::ui::CanvasGroup> _costPanel;
    engine::Ref<engine::ui::Text> _pixelText;
    engine::Ref<engine::ui::Text> _costText;
    engine::Ref<engine::ui::CanvasGroup> _costFader;
    engine::Ref<engine::ui::Image> _preferenceIcon;
    engine::Ref<engine::Sprite> _spritePrefUnknown;
    engine::Ref<engine::Sprite> _spritePrefLike;
    engine::Ref<engine::Sprite> _spritePrefNeutral;
    engine::Ref<engine::Sprite> _spritePrefDislike;
    State _state = State::SelectingAction;
    float _stateValue = 0;
    bool _confirmValue = false;
    bool _holdsCreature = false;
};

constexpr auto EnumEntries(CareScreen::State)
{
    using enum CareScreen::State;
    return std::to_array<EnumEntry<CareScreen::State>>(
        { { SelectingAction, "SelectingAction" }, { Confirm, "Confirm" }, { ConfirmFail, "ConfirmFail" }, { Doing, "Doing" } });
}
