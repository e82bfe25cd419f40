#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"

#include <string_view>

// The companion of an egg view's animator, on the same object: the clips' sound events play through
// the view's device, only while the view is not muted.
class EggViewAnimator : public AbstractBehaviour, public engine::AnimationEventReceiver {
public:
    engine::Animator* StateMachine() const;
    void Init(EggView& view);

    // Nothing without a view or a device, or while the view is muted; else the device plays it (only
    // while it is the active device).
    void PlaySFX(std::string_view sfx) const;

    bool OnAnimationEvent(const engine::AnimationEvent& event) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<EggView> _parent;
    engine::Ref<engine::Animator> _animator;
};
