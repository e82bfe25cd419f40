#pragma once

#include "data/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"
#include "pet/creature/EggViewAnimation.h"

#include "engine/anim/Forward.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

#include <string>

class EggViewAnimator;

// The root component of an egg template ("Eggs/Egg_" + egg): the egg screens and the phone's eggs
// app make one, bind it to a device and play its states by name. It stays silent until a screen
// unmutes it.
class EggView : public AbstractBehaviour {
public:
    using Animation = EggViewAnimation;

    // A copy of the egg's template under `parent`, keeping its own local placement, and the copy's
    // view; null, logged, when the egg has no template or the template no view at its root.
    static EggView* InstantiateTemplate(const EggProperties& egg, engine::Transform& parent);
    // The state an animation plays ("idle", "idle crack 1" ... "idle dead"); a value outside the table
    // logs that it is not configured and names "idle".
    static std::string GetAnimationName(Animation animation);

    // Binds the view to the device whose sounds it plays.
    void Setup(::Device& device);

    bool Muted() const { return _muted; }
    void SetMuted(bool muted) { _muted = muted; }
    ::Device* Device() const;
    engine::Animator* StateMachine() const;
    // The view's own layout rectangle, looked up on first use.
    engine::ui::RectTransform* ScreenRect() const;

    // Plays the animation's state at once.
    void PlayAnimation(Animation animation);
    // A wait, run on the view, that ends when the state playing now ends; empty without a state machine.
    engine::RoutineHandle WaitForAnimationEnd();
    // A wait that ends when the animation's state, once entered, ends.
    engine::RoutineHandle WaitForAnimationEnd(Animation animation);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<EggViewAnimator> _animator;
    mutable engine::Ref<engine::ui::RectTransform> _screenRect;
    engine::Ref<::Device> _device;
    bool _muted = true;
};
