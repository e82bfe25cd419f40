#pragma once

#include "pet/Forward.h"
#include "screens/Forward.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

#include <cstdint>

// The hospital of the map: the nurse greets the creature; a sick one may be cured for the care rules'
// CreatureDataContainer::CURE_COST pixels
// (medicine, then the injection), one that is not sick is sent back out. Every way out leads to the
// hospital on the map. The payment and the cure reach the save in one write, before the animation,
// so leaving the game during the treatment never keeps one without the other.
class HospitalScreen : public AbstractScreen {
public:
    enum class State : int { Intro = 0, Buying = 1, Medicine = 2, ReadyToExit = 3 };

    State CurrentState() const { return _state; }
    // The buy panel's choice: true for Yes.
    bool BuyState() const { return _buyState; }
    // Plays "ui_confirm" only.
    void Exit();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnScreenUpdate() override;
    TextMessageID HelpMessage() const override { return TextMessageID::Device_Map_Screen_Hospital; }

private:
    engine::Routine IntroRoutine();
    engine::Routine NotEnoughRoutine();
    engine::Routine MedicineRoutine();
    void StartBuyPanel();
    void Choose(bool buy);
    void Answer();
    void HideAllPanels();
    void PlaceNeedle(float x);
    void GoToHospitalOnMap();

    engine::Ref<engine::ui::CanvasGroup> _npcPanel;
    engine::Ref<engine::ui::CanvasGroup> _buyPanel;
    engine::Ref<ScreenCursor> _buyCursor;
    engine::Ref<engine::GameObject> _buyIconYes;
    engine::Ref<engine::GameObject> _buyIconNo;
    engine::Ref<engine::ui::Text> _buyPixelsText;
    engine::Ref<engine::ui::Text> _buyCostText;
    engine::Ref<engine::ui::CanvasGroup> _buyCostFader;
    engine::Ref<engine::ui::CanvasGroup> _medicinePanel;
    engine::Ref<engine::ui::CanvasGroup> _faderPanel;
    engine::Ref<engine::GameObject> _needleRoot;
    State _state = State::Intro;
    bool _buyState = false;
    engine::Ref<MuscleNPC> _npc;
};
