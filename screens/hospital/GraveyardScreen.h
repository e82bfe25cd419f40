#pragma once

#include "pet/Forward.h"
#include "screens/Forward.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

// The graveyard of the map, where the player may end the creature by choice: two Yes answers murder
// it and the device shows its end; any No leads back to the graveyard on the map. Refused, with the
// creature's sad reaction, until the player has traded a creature in once.
class GraveyardScreen : public AbstractScreen {
public:
    enum class State : int { Grave = 0, Confirm = 1, Refusing = 2, Exiting = 3 };
    enum class GraveSelection : int { No = 0, Yes = 1 };
    enum class ConfirmState : int { Starting = 0, Selecting = 1, Ending = 2 };
    enum class ConfirmSelection : int { No = 0, Yes = 1 };

    State CurrentState() const { return _state; }
    GraveSelection CurrentGraveSelection() const { return _graveSelection; }
    ConfirmState CurrentConfirmState() const { return _confirmState; }
    ConfirmSelection CurrentConfirmSelection() const { return _confirmSelection; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnScreenUpdate() override;
    TextMessageID HelpMessage() const override { return TextMessageID::Device_Map_Screen_Graveyard; }

private:
    void StartGravePanel();
    void StartConfirmPanel();
    engine::Routine ConfirmRoutine();
    engine::Routine MurderRoutine();
    engine::Routine RefuseRoutine();
    void UpdateGrave();
    void UpdateConfirm();
    void HidePanels();
    void ExitToMap();

    State _state = State::Grave;
    engine::Ref<engine::ui::CanvasGroup> _gravePanel;
    engine::Ref<engine::GameObject> _graveIconNo;
    engine::Ref<engine::GameObject> _graveIconYes;
    engine::Ref<ScreenCursor> _graveCursor;
    GraveSelection _graveSelection = GraveSelection::No;
    engine::Ref<engine::ui::CanvasGroup> _confirmPanel;
    engine::Ref<engine::GameObject> _confirmIconNo;
    engine::Ref<engine::GameObject> _confirmIconYes;
    engine::Ref<ScreenCursor> _confirmCursor;
    ConfirmState _confirmState = ConfirmState::Starting;
    ConfirmSelection _confirmSelection = ConfirmSelection::No;
};
