/*
 * Gives the animator a newly drawn NudgeClip value on each state entry, so repeated nudges can
 * differ.
 */
#include "world/avatar/PlayerAvatarAnimatorNudgeNode.h"

#include "engine/anim/Animator.h"
#include "engine/core/Services.h"

void PlayerAvatarAnimatorNudgeNode::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    animator.SetInteger("NudgeClip", engine::Services::Rng().Range(0, NUDGE_CLIP_COUNT));
}
