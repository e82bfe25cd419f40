#pragma once

#include "data/vocabulary/Screens.h"
#include "pet/Forward.h"
#include "pet/hatching/AbstractEggHatcher.h"
#include "pet/hatching/EggHatcherScreen.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"

#include <memory>

// Stands in for a screen whose template is not authored yet: a blank screen that shows the device's
// creature display and, while the slot's egg has not hatched, the egg, driving the egg's hatcher so
// the egg can hatch before its own screen exists.
class PlaceholderScreen : public AbstractScreen, public EggHatcherScreen {
public:
    // A new placeholder for `screen` under `parent`, filling it; its creation hook has run.
    static PlaceholderScreen& Create(Screens screen, engine::Transform& parent);

    Screens Screen() const { return _screen; }
    // The hatcher of the shown egg; null when no egg is shown or once it has hatched.
    AbstractEggHatcher* Hatcher() const { return _hatcher.get(); }

    ::Device* HatcherDevice() const override;
    void SetHatchStateAnimation(EggHatchState state) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnScreenEnter() override;
    void OnScreenExit() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void StartHatcher(EggID egg);
    void OnHatch(CreatureID species);
    void StopHatcher();

    Screens _screen = Screens::None;
    engine::Ref<EggView> _eggView;
    std::unique_ptr<AbstractEggHatcher> _hatcher;
    bool _engagedMicrophone = false;
    bool _hatched = false;
};
