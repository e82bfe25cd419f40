/*
 * Receives the animation clips' events and plays their sounds, subject to the state of the view's
 * manager and device. Both event names end in the same check.
 */
#include "pet/creature/CreatureViewAnimator.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/creature/CreatureView.h"
#include "pet/device/Device.h"

void CreatureViewAnimator::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _animator = engine::Ref<engine::Animator>(gameObject().GetComponent<engine::Animator>());
}

engine::Animator* CreatureViewAnimator::StateMachine() const { return _animator.Get(); }

void CreatureViewAnimator::Init(CreatureView& view) { _parent = engine::Ref<CreatureView>(view); }

void CreatureViewAnimator::AUDIO_PlaySFX(std::string_view sfx) const { PlaySFX(sfx); }

void CreatureViewAnimator::PlaySFX(std::string_view sfx) const
{
    const CreatureView* view = _parent.Get();
    const CreatureManager* manager = view ? view->Manager() : nullptr;
    const ::Device* device = manager ? manager->Device() : nullptr;
    // A null device also covers a missing view or manager, so the manager can be used after that
    // test. A view that was never set up with a manager therefore stays silent.
    if (!device || manager->Muted() || !manager->Visible() || !device->IsActive())
        return;
    AudioManager::PlaySFX(sfx);
}

bool CreatureViewAnimator::OnAnimationEvent(const engine::AnimationEvent& event)
{
    // Names are matched exactly, including case. True is returned for a recognised event even when
    // the sound was held back; false means the name is not handled here.
    if (event.functionName == "PlaySFX")
        PlaySFX(event.stringParameter);
    else if (event.functionName == "AUDIO_PlaySFX")
        AUDIO_PlaySFX(event.stringParameter);
    else
        return false;
    return true;
}
