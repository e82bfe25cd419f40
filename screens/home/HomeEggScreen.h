#pragma once

#include "data/Forward.h"
#include "data/vocabulary/CreatureID.h"
#include "pet/Forward.h"
#include "pet/hatching/AbstractEggHatcher.h"
#include "pet/hatching/EggHatcherScreen.h"
#include "screens/framework/AbstractScreen.h"
#include "screens/framework/DeviceFlagsGuard.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>

// The chosen egg under its hatcher: while the device is focused the hatcher reads the player's input
// and cracks the egg; the hatch plays the egg's break and the creature's hatch, then opens home. A
// rotten egg goes straight to the failure screen; invalid egg data back to egg selection.
class HomeEggScreen : public AbstractScreen, public EggHatcherScreen {
public:
    using HatchState = AbstractEggHatcher::HatchState;

    // The egg's hatcher; null before the first frame, without one, and once the egg has hatched.
    AbstractEggHatcher* Hatcher() const { return _hatched ? nullptr : _hatcher.get(); }
    EggView* Egg() const;
    bool IsDead() const { return _isDead; }

    ::Device* HatcherDevice() const override;
    // The egg's crack animation of the same number, with its sound and haptic impact.
    void SetHatchStateAnimation(HatchState state) override;
    // Joined to the hatcher's OnHatchEvent.
    void OnHatch(CreatureID creatureID);

protected:
    void OnFirstFrame() override;
    void OnScreenUpdate() override;
    void OnScreenExit() override;
    void OnDestroyed() override;

private:
    engine::Routine HatchRoutine();
    void DisengageMicrophone();

    const EggProperties* _eggProperties = nullptr;
    engine::Ref<EggView> _egg;
    std::unique_ptr<AbstractEggHatcher> _hatcher;
    bool _isDead = false;
    bool _hatched = false;
    bool _engagedMicrophone = false;
    DeviceFlagsGuard _flags;
};
