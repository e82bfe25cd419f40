#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"

#include <string_view>

// The companion of a creature view's animator, on the same object: it turns the clips' sound events
// into sounds, for the device the player is looking at and only while the creature is drawn.
class CreatureViewAnimator : public AbstractBehaviour, public engine::AnimationEventReceiver {
public:
    engine::Animator* StateMachine() const;
    void Init(CreatureView& view);

    // Animation events: the sound plays only when the view's manager is not muted, its creature is
    // visible and its device is the active one.
    void AUDIO_PlaySFX(std::string_view sfx) const;
    void PlaySFX(std::string_view sfx) const;

    bool OnAnimationEvent(const engine::AnimationEvent& event) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<CreatureView> _parent;
    engine::Ref<engine::Animator> _animator;
};
