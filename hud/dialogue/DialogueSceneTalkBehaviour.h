#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "hud/dialogue/DialogueCharacterMood.h"

#include <string>

// On a state of the intro character's animator: plays the talk sound of its mood when the state is
// entered ("<suffix>_talk_<mood>").
class DialogueSceneTalkBehaviour : public engine::StateMachineBehaviour {
public:
    std::string ClipName() const;

    void Fields(engine::FieldVisitor& visitor) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;

private:
    std::string _clipNameSuffix;
    DialogueCharacterMood _mood = DialogueCharacterMood::Normal;
};
