#pragma once

#include "engine/anim/StateMachineBehaviour.h"

// On the avatar's nudge state: picks one of the reaction clips at random through the animator's
// integer "NudgeClip" as the state is entered.
class PlayerAvatarAnimatorNudgeNode : public engine::StateMachineBehaviour {
public:
    static constexpr int NUDGE_CLIP_COUNT = 2;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};
