#pragma once

#include "screens/framework/AbstractScreen.h"
#include "screens/framework/DeviceFlagsGuard.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

// An empty device waiting for its battery tab: once this device's tab is pulled it plays the
// power-on intro (input and device swipes off meanwhile) and opens egg selection.
class StartScreen : public AbstractScreen {
public:
    // The intro is running or has run on this copy.
    bool HasStartedIntro() const { return _hasStartedIntro; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    // Hides the fader and starts listening for battery tab pulls.
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnScreenExit() override;

private:
    void OnBatteryTabPulled(int deviceIndex);
    engine::Routine IntroRoutine();
    engine::Routine FadeRoutine();

    engine::Ref<engine::ui::CanvasGroup> _faderPanel;
    DeviceFlagsGuard _flags;
    bool _isListening = false;
    bool _hasStartedIntro = false;
};
