#pragma once

#include "screens/Forward.h"
#include "screens/framework/AbstractScreen.h"
#include "screens/framework/YesNoChoice.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

// The bath's and the toilet's flow: the need's bar and a yes-or-no question. Left and Right move the
// choice, back moves it to No and then answers; No goes home, Yes starts the care when the need is at
// least the species' threshold and the refusal when it is not.
class NeedQuestionScreen : public AbstractScreen {
public:
    // Yes is chosen.
    bool IsYesSelected() const { return _choice.IsYes(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnScreenUpdate() override;

    virtual bool IsAsking() const = 0;
    virtual CreatureStat Need() const = 0;
    virtual bool NeedsCare(CreatureDataContainer& creature) const = 0;
    virtual engine::Routine CareRoutine() = 0;
    virtual engine::Routine RefuseRoutine() = 0;

    engine::Ref<engine::ui::CanvasGroup> _selectorPanel;
    engine::Ref<engine::ui::CanvasGroup> _barPanel;
    engine::Ref<ScreenBar> _bar;

private:
    void Answer();

    YesNoChoice _choice;
};
