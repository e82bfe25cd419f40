#pragma once

#include "data/Forward.h"
#include "pet/Forward.h"
#include "screens/Forward.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <memory>
#include <string>
#include <vector>

class StarsScreenStarsPanel;

// The stars screen of the home screen: how far the creature has come towards its species' goal, and,
// once there, its trade-in: a photo, the creature dissolving, the stars counted out row by row, the
// reward doubler, the player's experience window and egg selection for the family's next creature.
// The trade-in and the experience it earns reach the save in one step, after the photo and the
// dissolve; once the stars panel has started the sequence cannot be left from the device.
class StarsScreen : public AbstractScreen {
public:
    enum class State : int { Progress = 0, Confirm = 1, Stars = 2, Double = 3, Exiting = 4 };
    enum class ProgressSelection : int { No = 0, Yes = 1 };
    enum class ConfirmState : int { Starting = 0, Selecting = 1, Ending = 2 };
    enum class ConfirmSelection : int { No = 0, Yes = 1 };
    enum class DoubleState : int { Starting = 0, Waiting = 1, Stars = 2, Ending = 3 };

    // The longest the trade-in waits for the creature's happy reaction to end.
    static constexpr float REACTION_WAIT_LIMIT = 3.f;

    StarsScreen();
    ~StarsScreen() override;

    State CurrentState() const { return _state; }
    ConfirmState CurrentConfirmState() const { return _confirmState; }
    // The total of the four parts, which it stores; chooses the lineage row.
    int GetFinalStarCount();
    int ExperienceGain() const { return _experienceGain; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnScreenUpdate() override;

private:
    void HideAllPanels();
    void StartProgressPanel();
    void UpdateProgressPanel();
    void StartConfirmPanel();
    engine::Routine ConfirmRoutine();
    void UpdateConfirmPanel();
    void StartStarsPanel();
    engine::Routine TradeInRoutine();
    engine::Routine CountRowRoutine(StarsScreenStarsPanel* row, int stars);
    engine::Routine DoublePanelRoutine();
    void SetAllRowsVisible(bool visible);
    void MoveCursor(ScreenCursor* cursor, const engine::Ref<engine::ui::Image>& choice);
    void SetProgressSelection(ProgressSelection selection);
    void SetConfirmSelection(ConfirmSelection selection);
    void Exit();
    const CreatureProperties* Species();

    int _startLevel = 0;
    int _startExperience = 0;
    int _experienceGain = 0;
    State _state = State::Progress;

    engine::Ref<engine::ui::CanvasGroup> _progressPanel;
    engine::Ref<ScreenBar> _progressBar;
    engine::Ref<engine::ui::Text> _experienceText;
    engine::Ref<engine::ui::Text> _experienceTargetText;
    engine::Ref<engine::ui::Image> _progressIconNo;
    engine::Ref<engine::ui::Image> _progressIconYes;
    engine::Ref<engine::ui::CanvasGroup> _progressIconYesCanvasGroup;
    engine::Ref<ScreenCursor> _progressCursor;
    ProgressSelection _progressSelection = ProgressSelection::No;

    engine::Ref<engine::ui::CanvasGroup> _confirmPanel;
    engine::Ref<engine::ui::Image> _confirmIconNo;
    engine::Ref<engine::ui::Image> _confirmIconYes;
    engine::Ref<ScreenCursor> _confirmCursor;
    ConfirmState _confirmState = ConfirmState::Starting;
    ConfirmSelection _confirmSelection = ConfirmSelection::No;

    engine::Ref<engine::ui::CanvasGroup> _starsPanel;
    engine::Ref<engine::ui::Image> _starsPanelDissolver;
    engine::Ref<engine::Material> _starsPanelDissolverMaterialRef;
    engine::Ref<engine::ui::CanvasGroup> _starsPanelFader;
    engine::Ref<engine::ui::CanvasGroup> _starsPanelStarPanels;
    engine::Ref<StarsScreenStarsPanel> _starsPanelDefaultStars;
    engine::Ref<StarsScreenStarsPanel> _starsPanelNewStars;
    std::vector<engine::Ref<StarsScreenStarsPanel>> _starLineagePanels;
    engine::Ref<StarsScreenStarsPanel> _starsPanelLineageStars;
    engine::Ref<StarsScreenStarsPanel> _starsPanelHappinessStars;
    engine::Ref<engine::ui::Image> _starsPanelHappinessImage;
    engine::Ref<engine::Sprite> _happinessIconHappy;
    engine::Ref<engine::Sprite> _happinessIconNeutral;
    engine::Ref<engine::Sprite> _happinessIconSad;
    std::unique_ptr<engine::Material> _starsPanelDissolverMaterial;

    bool _hasThisCreatureBeenTradedBefore = false;
    int _starCountDefault = 0;
    int _starCountNew = 0;
    int _starCountLineage = 0;
    int _starCountHappiness = 0;

    engine::Ref<engine::ui::CanvasGroup> _doublePanel;
    engine::Ref<engine::ui::CanvasGroup> _doubleIconWaiting;
    engine::Ref<engine::ui::CanvasGroup> _doubleIconNo;
    engine::Ref<engine::ui::CanvasGroup> _doubleIconYes;
    DoubleState _doubleState = DoubleState::Starting;

    // The photo's path once the camera has answered (empty when no photo could be written).
    std::string _photoPath;
    bool _photoAnswered = false;
};
