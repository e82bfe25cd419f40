/*
 * Turns the sound events of an egg's clips into sounds on the view's device. OnCreated finds the
 * animator and Init supplies the view; device and mute flag are read from it at each event, so
 * later changes to either count at once.
 */
#include "pet/creature/EggViewAnimator.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "pet/creature/EggView.h"
#include "pet/device/Device.h"

void EggViewAnimator::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _animator = engine::Ref<engine::Animator>(gameObject().GetComponent<engine::Animator>());
}

engine::Animator* EggViewAnimator::StateMachine() const { return _animator.Get(); }

void EggViewAnimator::Init(EggView& view) { _parent = engine::Ref<EggView>(view); }

void EggViewAnimator::PlaySFX(std::string_view sfx) const
{
    const EggView* view = _parent.Get();
    const ::Device* device = view ? view->Device() : nullptr;
    if (!device || view->Muted())
        return;
    device->PlaySFX(sfx);
}

bool EggViewAnimator::OnAnimationEvent(const engine::AnimationEvent& event)
{
    // The result tells whether the event was recognised, not whether a sound was heard: a muted
    // view still answers true.
    if (event.functionName != "PlaySFX")
        return false;
    PlaySFX(event.stringParameter);
    return true;
}
